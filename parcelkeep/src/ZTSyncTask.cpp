/*
 * A pool task that runs in one of two directions, chosen by uploadMode; the base Upload and
 * Download do nothing and return 0, so a job overrides them.
 */
#include "parcelkeep/ZTSyncTask.h"

ZTSyncTask::ZTSyncTask(bool autoDeleteArg) : Task(autoDeleteArg) {}

ZTSyncTask::ZTSyncTask(const ZTSyncTask& other)
    : Task(other), uploadMode(other.uploadMode), adoSql(other.adoSql) {}

ZTSyncTask& ZTSyncTask::operator=(const ZTSyncTask& other) {
    Task::operator=(other);
    uploadMode = other.uploadMode;
    adoSql = other.adoSql;
    return *this;
}

ZTSyncTask::~ZTSyncTask() {
    // Forgets the pointer without deleting it: the database object is not owned here, and copies
    // of a task share it.
    adoSql = nullptr;
}

unsigned long ZTSyncTask::Run(PoolStateNotify* notify) {
    return uploadMode ? Upload(notify, false) : Download(notify, false);
}

unsigned long ZTSyncTask::Upload(PoolStateNotify*, bool) {
    return 0;
}

unsigned long ZTSyncTask::Download(PoolStateNotify*, bool) {
    return 0;
}
