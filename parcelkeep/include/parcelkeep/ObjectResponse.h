#pragma once

#include <parcelkeep/ObjectDataHolder.h>

// A response document: root "Request" with attribute Name, headers "Status" and "Description", then
// the Body. Status 0 is success, negative values are failures, -1 means not set.
class PARCELKEEP_API ObjectResponse : public ObjectDataHolder {
public:
    // No name, status -1, empty message.
    ObjectResponse();
    // Status through SetStatusEx; a non-null message then replaces the standard one.
    ObjectResponse(const char* name, int status, const char* message = nullptr);
    // A response holding a received document, for reading (status -1 until read). A string literal
    // picks the name form: pass documents as std::string.
    explicit ObjectResponse(std::string document);
    ObjectResponse(const ObjectResponse&) = default;
    ObjectResponse& operator=(const ObjectResponse&) = default;
    ~ObjectResponse() override;

    // The status code alone and the description.
    int GetStatus() const { return status; }
    void SetStatus(int code) { status = code; }
    const std::string& GetStatusMsg() const { return statusMsg; }
    void SetStatusMsg(const std::string& message) { statusMsg = message; }
    // Sets the status and, for a standard code (-256, -255, -254, -253, -246), its standard message;
    // any other code leaves the message as it was.
    void SetStatusEx(int code);

    // A new response for `name` from the factory registry; a plain response with status 0 when no
    // factory knows the name. The caller deletes it.
    static ObjectResponse* Create(const std::string& name);

protected:
    // "Status" and "Description" are both optional; absent ones leave the fields as they were.
    int OnBeforeRead(CMarkup* xml) override;
    int OnBeforeWrite(CMarkup* xml) override;

    // Header fields of the response.
    int status = -1;
    std::string statusMsg;

private:
    // This document's own header fields, in the order they are written.
    std::vector<parcelkeep::HeaderField> HeaderFields();
};
