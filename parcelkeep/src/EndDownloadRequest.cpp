#include "parcelkeep/EndDownloadRequest.h"

#include <basalt/CMarkup.h>

EndDownloadRequest::EndDownloadRequest(const char* requestName, const char* session)
    : ObjectRequest(requestName, session) {}

EndDownloadRequest::EndDownloadRequest(std::string document) : ObjectRequest(std::move(document)) {}

EndDownloadRequest::~EndDownloadRequest() = default;

int EndDownloadRequest::OnBeforeRead(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeRead(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    if (!xml->FindChildElem("TaskID"))
        return 0;
    taskId = xml->GetChildData();
    return 1;
}

int EndDownloadRequest::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeWrite(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    xml->IntoElem();
    xml->AddElem("TaskID", taskId);
    xml->OutOfElem();
    return 1;
}
