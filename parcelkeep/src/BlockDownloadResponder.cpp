/*
 * Answers the four block-download requests and leaves everything else to the program. Answer
 * parses the document into a request of the class its name calls for, then passes it to the
 * matching Impl method, whose response becomes the answer text. The program's handlers select the
 * records; beginDownload parks them in the task store, downloadPart draws blocks from it and
 * endDownload drops the task. The task id links these calls, so no other state is kept between
 * them.
 */
#include "parcelkeep/BlockDownloadResponder.h"

#include "DownloadTaskStore.h"

#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/QueryCountResponse.h>

using Items = std::vector<std::string>;

// The handlers are set once in the constructor, and tasks does its own locking. No lock is held
// while a handler runs, so handlers must bear concurrent calls if Answer is called from several
// threads.
struct BlockDownloadResponder::Impl {
    CountHandler countRecords;
    DownloadHandler download;
    parcelkeep::DownloadTaskStore tasks;

    // Each returns the answer, or null when the request is left to the program.
    std::unique_ptr<ObjectResponse> queryCount(const ObjectRequest& request, const Items& items);
    std::unique_ptr<ObjectResponse> beginDownload(const ObjectRequest& request, const Items& items);
    std::unique_ptr<ObjectResponse> downloadPart(const DownloadPartRequest& request);
    std::unique_ptr<ObjectResponse> endDownload(const EndDownloadRequest& request);
};

namespace {

// The cast is unchecked: Response has to be the class that Create builds for this name, or a base
// of it. The pointer takes ownership of the new object.
template <typename Response> std::unique_ptr<Response> makeResponse(const char* name) {
    return std::unique_ptr<Response>(static_cast<Response*>(ObjectResponse::Create(name)));
}

} // namespace

std::unique_ptr<ObjectResponse> BlockDownloadResponder::Impl::queryCount(const ObjectRequest& request,
                                                                         const Items& items) {
    int count = 0;
    // A request without a query is declined before the handler is called, since front() needs an
    // item.
    if (items.empty() || !countRecords(items.front(), count))
        return nullptr;
    auto response = makeResponse<QueryCountResponse>("QueryCount");
    response->SetCount(count);
    response->Write(Items{}, request.GetObjectType());
    return response;
}

std::unique_ptr<ObjectResponse> BlockDownloadResponder::Impl::beginDownload(const ObjectRequest& request,
                                                                            const Items& items) {
    Items records;
    // Unlike queryCount, this passes an empty item list on, so the handler has to check for it. A
    // task is created only after the handler accepts, so a declined query leaves none behind; an
    // accepted query with no matches still gets a task, whose first block is empty.
    if (!download(request, items, records))
        return nullptr;
    auto response = makeResponse<BeginDownloadResponse>("BeginDownload");
    response->SetTaskID(tasks.Create(std::move(records)));
    response->SetDataStoreID(request.GetDataStoreID());
    response->Write(Items{}, request.GetObjectType());
    return response;
}

std::unique_ptr<ObjectResponse>
BlockDownloadResponder::Impl::downloadPart(const DownloadPartRequest& request) {
    auto response = makeResponse<ObjectResponse>("DownloadPart");
    response->SetDataStoreID(request.GetDataStoreID());
    // An unknown task and one already read to its end both give an answer without records, which
    // the client takes as the end of the download.
    response->Write(tasks.Fetch(request.GetTaskID(), request.GetFetchCount()), request.GetObjectType());
    return response;
}

std::unique_ptr<ObjectResponse> BlockDownloadResponder::Impl::endDownload(const EndDownloadRequest& request) {
    // Ending an unknown or already ended task is answered like any other, so a repeated
    // EndDownload does no harm.
    tasks.Remove(request.GetTaskID());
    auto response = makeResponse<ObjectResponse>("EndDownload");
    response->SetDataStoreID(request.GetDataStoreID());
    response->Write(Items{}, request.GetObjectType());
    return response;
}

BlockDownloadResponder::BlockDownloadResponder(CountHandler countRecords, DownloadHandler download)
    : impl(std::make_unique<Impl>()) {
    impl->countRecords = std::move(countRecords);
    impl->download = std::move(download);
}

// Defined here because destroying impl needs the complete Impl type, which exists only in this
// source file.
BlockDownloadResponder::~BlockDownloadResponder() = default;

// Returns false when the request is left to the program: unreadable document, other name, declined
// query or an exception. The answer is assigned as the last step, so a false return leaves the
// caller's string unchanged.
bool BlockDownloadResponder::Answer(const std::string& document, std::string& answer) try {
    std::string name;
    if (!ObjectDataHolder::GetName(name, document))
        return false;
    if (name != "QueryCount" && name != "BeginDownload" && name != "DownloadPart" && name != "EndDownload")
        return false;
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    request->SetDataHolder(document);
    Items items;
    if (!request->Read(items))
        return false;

    std::unique_ptr<ObjectResponse> response;
    if (name == "QueryCount")
        response = impl->queryCount(*request, items);
    else if (name == "BeginDownload")
        response = impl->beginDownload(*request, items);
    else if (name == "DownloadPart")
        response = impl->downloadPart(static_cast<DownloadPartRequest&>(*request));
    else
        response = impl->endDownload(static_cast<EndDownloadRequest&>(*request));
    if (!response)
        return false;
    answer = response->GetDataHolder();
    return true;
} catch (...) { // a failing handler or an exhausted random source answers nothing
    return false;
}

std::size_t BlockDownloadResponder::TaskCount() const {
    return impl->tasks.Size();
}
