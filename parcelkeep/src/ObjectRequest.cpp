#include "parcelkeep/ObjectRequest.h"

#include <parcelkeep/ObjectDataHolderFactoryRegistry.h>

#include <basalt/CMarkup.h>

ObjectRequest::ObjectRequest(const char* requestName, const char* session)
    : ObjectDataHolder(requestName), sessionId(session ? session : "") {}

ObjectRequest::ObjectRequest(std::string document) : ObjectDataHolder(std::move(document)) {}

ObjectRequest::~ObjectRequest() = default;

ObjectRequest* ObjectRequest::Create(const std::string& requestName) {
    return ObjectDataHolderFactoryRegistry::Instance()->CreateRequest(requestName);
}

int ObjectRequest::OnBeforeRead(CMarkup* xml) {
    xml->ResetPos();
    if (!xml->FindElem() || !xml->FindChildElem("SessionID"))
        return 0;
    sessionId = xml->GetChildData();
    return 1;
}

int ObjectRequest::OnBeforeWrite(CMarkup* xml) {
    xml->AddElem("Request");
    xml->SetAttrib("Name", name);
    xml->IntoElem();
    xml->AddElem("SessionID", sessionId);
    xml->OutOfElem();
    return 1;
}
