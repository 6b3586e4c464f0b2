/*
 * Adds the TaskID header field to the base request, using the same table for reading and writing.
 * The field is required, so OnBeforeRead returns 0 for a document without it, and no task is ended
 * on a missing id.
 */
#include "parcelkeep/EndDownloadRequest.h"

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

EndDownloadRequest::EndDownloadRequest(const char* requestName, const char* session)
    : ObjectRequest(requestName, session) {}

EndDownloadRequest::EndDownloadRequest(std::string document) : ObjectRequest(std::move(document)) {}

EndDownloadRequest::~EndDownloadRequest() = default;

std::vector<parcelkeep::HeaderField> EndDownloadRequest::HeaderFields() {
    return {{"TaskID", &taskId, true}};
}

int EndDownloadRequest::OnBeforeRead(CMarkup* xml) {
    return ObjectRequest::OnBeforeRead(xml) && parcelkeep::ReadHeaderFields(xml, HeaderFields());
}

int EndDownloadRequest::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectRequest::OnBeforeWrite(xml))
        return 0;
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
