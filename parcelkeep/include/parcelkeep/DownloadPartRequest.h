#pragma once

#include <parcelkeep/ObjectRequest.h>

// "DownloadPart" of the block-wise download: asks for the next FetchCount records of a task.
// Headers "SessionID", "TaskID", "FetchCount"; TaskID and FetchCount are optional when read.
class PARCELKEEP_API DownloadPartRequest : public ObjectRequest {
public:
    // A document for writing; null texts give an empty name and an empty session identifier.
    explicit DownloadPartRequest(const char* name = nullptr, const char* sessionId = nullptr);
    // A document holding a received text, for reading (pass it as std::string).
    explicit DownloadPartRequest(std::string document);
    DownloadPartRequest(const DownloadPartRequest&) = default;
    DownloadPartRequest& operator=(const DownloadPartRequest&) = default;
    ~DownloadPartRequest() override;

    // The task identifier; default empty.
    const std::string& GetTaskID() const { return taskId; }
    void SetTaskID(const std::string& id) { taskId = id; }
    // Number of records asked for; default 0.
    int GetFetchCount() const { return fetchCount; }
    void SetFetchCount(int count) { fetchCount = count; }

protected:
    int OnBeforeRead(CMarkup* xml) override;
    int OnBeforeWrite(CMarkup* xml) override;

    // Header fields of this document.
    std::string taskId;
    int fetchCount = 0;

private:
    // This document's own header fields, in the order they are written.
    std::vector<parcelkeep::HeaderField> HeaderFields();
};
