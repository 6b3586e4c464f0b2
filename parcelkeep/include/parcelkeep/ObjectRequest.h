#pragma once

#include <parcelkeep/ObjectDataHolder.h>

// A request document: root "Request" with attribute Name, header "SessionID", then the Body.
class PARCELKEEP_API ObjectRequest : public ObjectDataHolder {
public:
    // A request for writing; null texts give an empty name and an empty session identifier.
    explicit ObjectRequest(const char* name = nullptr, const char* sessionId = nullptr);
    // A request holding a received document, for reading. A string literal picks the name form: pass
    // documents as std::string.
    explicit ObjectRequest(std::string document);
    ObjectRequest(const ObjectRequest&) = default;
    ObjectRequest& operator=(const ObjectRequest&) = default;
    ~ObjectRequest() override;

    // The caller's session identifier; default empty.
    const std::string& GetSessionID() const { return sessionId; }
    void SetSessionID(const std::string& id) { sessionId = id; }

    // A new request for `name` from the factory registry, with the current session identifier of
    // CGlobalSet; a plain request when no factory knows the name. The caller deletes it.
    static ObjectRequest* Create(const std::string& name);

protected:
    // Requires "SessionID" below the first element.
    int OnBeforeRead(CMarkup* xml) override;
    int OnBeforeWrite(CMarkup* xml) override;

    // Header field of the request.
    std::string sessionId;

private:
    // This document's own header fields, in the order they are written.
    std::vector<parcelkeep::HeaderField> HeaderFields();
};
