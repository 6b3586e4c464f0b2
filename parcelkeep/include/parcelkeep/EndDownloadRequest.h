#pragma once

#include <parcelkeep/ObjectRequest.h>

// "EndDownload" of the block-wise download: drops a task. Headers "SessionID", "TaskID" (required).
class PARCELKEEP_API EndDownloadRequest : public ObjectRequest {
public:
    // A document for writing; null texts give an empty name and an empty session identifier.
    explicit EndDownloadRequest(const char* name = nullptr, const char* sessionId = nullptr);
    // A document holding a received text, for reading (pass it as std::string).
    explicit EndDownloadRequest(std::string document);
    EndDownloadRequest(const EndDownloadRequest&) = default;
    EndDownloadRequest& operator=(const EndDownloadRequest&) = default;
    ~EndDownloadRequest() override;

    // The task identifier; default empty.
    const std::string& GetTaskID() const { return taskId; }
    void SetTaskID(const std::string& id) { taskId = id; }

protected:
    int OnBeforeRead(CMarkup* xml) override;
    int OnBeforeWrite(CMarkup* xml) override;

    // Header fields of this document.
    std::string taskId;

private:
    // This document's own header fields, in the order they are written.
    std::vector<parcelkeep::HeaderField> HeaderFields();
};
