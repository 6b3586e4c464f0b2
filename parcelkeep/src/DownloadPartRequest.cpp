#include "parcelkeep/DownloadPartRequest.h"

#include "GatewayLog.h"

#include <basalt/CMarkup.h>

DownloadPartRequest::DownloadPartRequest(const char* requestName, const char* session)
    : ObjectRequest(requestName, session) {}

DownloadPartRequest::DownloadPartRequest(std::string document) : ObjectRequest(std::move(document)) {}

DownloadPartRequest::~DownloadPartRequest() = default;

int DownloadPartRequest::OnBeforeRead(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeRead(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    if (xml->FindChildElem("TaskID"))
        taskId = xml->GetChildData();
    if (xml->FindChildElem("FetchCount"))
        fetchCount = parcelkeep::leadingInt(xml->GetChildData());
    return 1;
}

int DownloadPartRequest::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeWrite(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    xml->IntoElem();
    xml->AddElem("TaskID", taskId);
    xml->AddElem("FetchCount", fetchCount);
    xml->OutOfElem();
    return 1;
}
