/*
 * Adds TaskID and FetchCount to the base request, reading and writing them through one shared
 * table of pointers to its members. The base part runs first in both directions, and its failure
 * stops the rest. Neither field is required, so a document lacking one still reads.
 */
#include "parcelkeep/DownloadPartRequest.h"

#include "GatewayLog.h"

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

DownloadPartRequest::DownloadPartRequest(const char* requestName, const char* session)
    : ObjectRequest(requestName, session) {}

DownloadPartRequest::DownloadPartRequest(std::string document) : ObjectRequest(std::move(document)) {}

DownloadPartRequest::~DownloadPartRequest() = default;

std::vector<parcelkeep::HeaderField> DownloadPartRequest::HeaderFields() {
    return {{"TaskID", &taskId}, {"FetchCount", &fetchCount}};
}

int DownloadPartRequest::OnBeforeRead(CMarkup* xml) {
    return ObjectRequest::OnBeforeRead(xml) && parcelkeep::ReadHeaderFields(xml, HeaderFields());
}

int DownloadPartRequest::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeWrite(xml))
        return 0;
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
