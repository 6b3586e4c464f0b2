/*
 * Gives ObjectDataHolder the header of a request: a Request root with the name, and the SessionID
 * field. Create goes through the factory registry, so the object may be of a subclass.
 */
#include "parcelkeep/ObjectRequest.h"

#include <parcelkeep/ObjectDataHolderFactoryRegistry.h>

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

ObjectRequest::ObjectRequest(const char* requestName, const char* session)
    : ObjectDataHolder(requestName), sessionId(session ? session : "") {}

ObjectRequest::ObjectRequest(std::string document) : ObjectDataHolder(std::move(document)) {}

ObjectRequest::~ObjectRequest() = default;

ObjectRequest* ObjectRequest::Create(const std::string& requestName) {
    return ObjectDataHolderFactoryRegistry::Instance()->CreateRequest(requestName);
}

// The entry points at the member itself, so one list serves both directions: writing takes the
// value from sessionId and reading stores into it.
std::vector<parcelkeep::HeaderField> ObjectRequest::HeaderFields() {
    return {{"SessionID", &sessionId, true}};
}

int ObjectRequest::OnBeforeRead(CMarkup* xml) {
    return parcelkeep::ReadHeaderFields(xml, HeaderFields());
}

int ObjectRequest::OnBeforeWrite(CMarkup* xml) {
    xml->AddElem("Request");
    xml->SetAttrib("Name", name);
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
