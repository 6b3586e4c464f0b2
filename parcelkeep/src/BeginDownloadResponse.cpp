#include "parcelkeep/BeginDownloadResponse.h"

#include <basalt/CMarkup.h>

BeginDownloadResponse::BeginDownloadResponse() = default;

BeginDownloadResponse::BeginDownloadResponse(const char* responseName, int code, const char* message)
    : ObjectResponse(responseName, code, message) {}

BeginDownloadResponse::BeginDownloadResponse(std::string document) : ObjectResponse(std::move(document)) {}

BeginDownloadResponse::~BeginDownloadResponse() = default;

int BeginDownloadResponse::OnBeforeRead(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeRead(xml))
        return 0;
    if (!xml->FindChildElem("TaskID"))
        return 0;
    taskId = xml->GetChildData();
    return 1;
}

int BeginDownloadResponse::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeWrite(xml))
        return 0;
    xml->IntoElem();
    xml->AddElem("TaskID", taskId);
    xml->OutOfElem();
    return 1;
}
