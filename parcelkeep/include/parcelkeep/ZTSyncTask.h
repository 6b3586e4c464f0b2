#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <workyard/Task.h>

class IAdoSql;

// The base of a synchronisation job on the Workyard pool: Run uploads or downloads as chosen before the
// task is queued. The base Upload and Download do nothing; subclasses supply them.
class PARCELKEEP_API ZTSyncTask : public Task {
public:
    // `autoDelete` is handed to Task unchanged (default false); the task starts in upload mode.
    explicit ZTSyncTask(bool autoDelete = false);
    ZTSyncTask(const ZTSyncTask& other);
    ZTSyncTask& operator=(const ZTSyncTask& other);
    // Forgets the database interface without releasing it.
    ~ZTSyncTask() override;

    // Calls Upload(notify, false) in upload mode, else Download(notify, false), and returns its result.
    unsigned long Run(PoolStateNotify* notify) override;
    // The upload; the base does nothing and returns 0.
    virtual unsigned long Upload(PoolStateNotify* notify, bool flag);
    // The download; the base does nothing and returns 0.
    virtual unsigned long Download(PoolStateNotify* notify, bool flag);

    // true: Run uploads; false: Run downloads.
    void SetAsUploadMode(bool upload) { uploadMode = upload; }
    // The database interface for the job; not owned.
    void SetAdoSqlPtr(IAdoSql* sql) { adoSql = sql; }
    IAdoSql* GetAdoSqlPtr() const { return adoSql; }

private:
    bool uploadMode = true;
    IAdoSql* adoSql = nullptr;
};
