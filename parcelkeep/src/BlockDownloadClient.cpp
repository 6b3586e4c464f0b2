/*
 * Drives the block-wise download from the caller's side. Each public call goes through exchange,
 * which builds the named request, sends it and keeps the response in lastResponse, where the typed
 * results are then picked up. BeginDownload stores the task id that DownloadPart and EndDownload
 * send along, so it has to come first.
 */
#include "parcelkeep/BlockDownloadClient.h"

#include "parcelkeep/BeginDownloadResponse.h"
#include "parcelkeep/DownloadPartRequest.h"
#include "parcelkeep/EndDownloadRequest.h"
#include "parcelkeep/HttpRequestClient.h"
#include "parcelkeep/QueryCountResponse.h"

#include <utility>

BlockDownloadClient::BlockDownloadClient(std::string dataStore, int type)
    : dataStoreId(std::move(dataStore)), objectType(type) {}

BlockDownloadClient::~BlockDownloadClient() = default;

bool BlockDownloadClient::QueryCount(const std::string& query, int& count) {
    Items none;
    if (!exchange("QueryCount", Items{query}, none))
        return false;
    // The cast relies on exchange having created lastResponse under the name "QueryCount"; count
    // is left alone when the exchange fails.
    count = static_cast<const QueryCountResponse&>(*lastResponse).GetCount();
    return true;
}

bool BlockDownloadClient::BeginDownload(const std::string& query) {
    Items none;
    // Cleared before the exchange, so a failed start can't leave the id of an earlier task in use.
    taskId.clear();
    if (!exchange("BeginDownload", Items{query}, none))
        return false;
    taskId = static_cast<const BeginDownloadResponse&>(*lastResponse).GetTaskID();
    return true;
}

bool BlockDownloadClient::DownloadPart(int count, Items& records) {
    fetchCount = count;
    return exchange("DownloadPart", Items{}, records);
}

bool BlockDownloadClient::EndDownload() {
    Items none;
    return exchange("EndDownload", Items{}, none);
}

bool BlockDownloadClient::DownloadAll(const std::string& query, int count, Items& records) {
    if (!BeginDownload(query))
        return false;
    // The end shows as a part that adds nothing, measured by growth because records may hold
    // entries beforehand. Five records with a count of 2 arrive as 2, 2, 1 and 0, which makes four
    // DownloadPart calls before EndDownload.
    for (std::size_t before = records.size();; before = records.size()) {
        if (!DownloadPart(count, records))
            return false;
        if (records.size() == before)
            break;
    }
    return EndDownload();
}

bool BlockDownloadClient::exchange(const std::string& name, const Items& items, Items& answerItems) {
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    request->SetDataStoreID(dataStoreId);
    if (auto* part = dynamic_cast<DownloadPartRequest*>(request.get())) {
        part->SetTaskID(taskId);
        part->SetFetchCount(fetchCount);
    } else if (auto* end = dynamic_cast<EndDownloadRequest*>(request.get())) {
        end->SetTaskID(taskId);
    }
    // Write comes after the setters because the header fields are written from the members' values
    // at that moment.
    request->Write(items, objectType);
    lastResponse.reset(ObjectResponse::Create(name));
    HttpRequestClient client(request.get());
    std::string errorText;
    if (client.Send(lastResponse.get(), answerItems, errorText)) {
        lastError.clear();
        return true;
    }
    // errorText is empty when the answer was readable but carried a negative status; the
    // response's own message then explains the failure.
    lastError = name + " failed: status " + std::to_string(lastResponse->GetStatus()) + ", " +
                (errorText.empty() ? lastResponse->GetStatusMsg() : errorText);
    return false;
}
