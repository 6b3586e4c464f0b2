#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <memory>
#include <string>
#include <vector>

class ObjectResponse;

// The client side of the block-wise download: QueryCount, BeginDownload, DownloadPart until a block comes
// back empty, EndDownload. Each step is one exchange through HttpRequestClient with CGlobalSet's server
// and port; every request carries the client's data store and object type. A step answers false when the
// exchange failed or the gateway's status is negative; LastError() then says why.
class PARCELKEEP_API BlockDownloadClient {
public:
    using Items = std::vector<std::string>;

    // Requests name `dataStoreId` (default none) and write their items with `objectType` (default 1).
    explicit BlockDownloadClient(std::string dataStoreId = "", int objectType = 1);
    ~BlockDownloadClient();
    BlockDownloadClient(const BlockDownloadClient&) = delete;
    BlockDownloadClient& operator=(const BlockDownloadClient&) = delete;

    // The number of records `query` selects, in `count`.
    bool QueryCount(const std::string& query, int& count);
    // Starts a download of what `query` selects; the gateway's task id is kept for the steps below.
    bool BeginDownload(const std::string& query);
    // Appends the next block of at most `fetchCount` records to `records`; an empty block ends the download.
    bool DownloadPart(int fetchCount, Items& records);
    // Ends the download and lets the gateway drop its task.
    bool EndDownload();
    // BeginDownload, every DownloadPart of `fetchCount` records appended to `records`, then EndDownload.
    bool DownloadAll(const std::string& query, int fetchCount, Items& records);

    // The task id of the running download; empty before BeginDownload.
    const std::string& TaskID() const { return taskId; }
    // Goes on with the download whose task id is `id`, as BeginDownload had answered it.
    void SetTaskID(const std::string& id) { taskId = id; }
    // The answer of the last step; null before the first or when none could be read.
    const ObjectResponse* LastResponse() const { return lastResponse.get(); }
    // Why the last step failed: "NAME failed: status S, MESSAGE"; empty after a step that succeeded.
    const std::string& LastError() const { return lastError; }

private:
    bool exchange(const std::string& name, const Items& items, Items& answerItems);

    std::string dataStoreId;
    int objectType;
    std::string taskId;
    int fetchCount = 0;
    std::unique_ptr<ObjectResponse> lastResponse;
    std::string lastError;
};
