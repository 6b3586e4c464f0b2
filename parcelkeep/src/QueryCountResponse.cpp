#include "parcelkeep/QueryCountResponse.h"

#include "GatewayLog.h"

#include <basalt/CMarkup.h>

QueryCountResponse::QueryCountResponse() = default;

QueryCountResponse::QueryCountResponse(const char* responseName, int code, const char* message)
    : ObjectResponse(responseName, code, message) {}

QueryCountResponse::QueryCountResponse(std::string document) : ObjectResponse(std::move(document)) {}

QueryCountResponse::~QueryCountResponse() = default;

int QueryCountResponse::OnBeforeRead(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeRead(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    if (!xml->FindChildElem("Count"))
        return 0;
    count = parcelkeep::leadingInt(xml->GetChildData());
    return 1;
}

int QueryCountResponse::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeWrite(xml))
        return 0;
    xml->ResetPos();
    xml->FindElem();
    xml->IntoElem();
    xml->AddElem("Count", count);
    xml->OutOfElem();
    return 1;
}
