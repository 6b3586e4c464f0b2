#pragma once

#include <parcelkeep/ObjectResponse.h>

// Answer to "BeginDownload": the identifier of the task that holds the records. Headers "Status",
// "Description", "TaskID" (required when read, after the other two).
class PARCELKEEP_API BeginDownloadResponse : public ObjectResponse {
public:
    // No name, status -1, empty message.
    BeginDownloadResponse();
    // Status through SetStatusEx; a non-null message then replaces the standard one.
    BeginDownloadResponse(const char* name, int status, const char* message = nullptr);
    // A document holding a received text, for reading (status -1 until read; pass it as std::string).
    explicit BeginDownloadResponse(std::string document);
    BeginDownloadResponse(const BeginDownloadResponse&) = default;
    BeginDownloadResponse& operator=(const BeginDownloadResponse&) = default;
    ~BeginDownloadResponse() override;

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
