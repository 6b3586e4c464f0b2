/*
 * Adds a Count field to the response header. Both hooks run the ObjectResponse hook first and go
 * on to Count if it succeeds, so the base part of the header comes first.
 */
#include "parcelkeep/QueryCountResponse.h"

#include "GatewayLog.h"

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

QueryCountResponse::QueryCountResponse() = default;

QueryCountResponse::QueryCountResponse(const char* responseName, int code, const char* message)
    : ObjectResponse(responseName, code, message) {}

QueryCountResponse::QueryCountResponse(std::string document) : ObjectResponse(std::move(document)) {}

QueryCountResponse::~QueryCountResponse() = default;

std::vector<parcelkeep::HeaderField> QueryCountResponse::HeaderFields() {
    return {{"Count", &count, true}};
}

int QueryCountResponse::OnBeforeRead(CMarkup* xml) {
    // A 0 here makes Read stop before the body, as happens for an answer that carries no Count.
    return ObjectResponse::OnBeforeRead(xml) && parcelkeep::ReadHeaderFields(xml, HeaderFields());
}

int QueryCountResponse::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeWrite(xml))
        return 0;
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
