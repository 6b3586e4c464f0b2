/*
 * Adds the TaskID header field to the base response, with one field table serving both reading and
 * writing so that the two directions agree.
 */
#include "parcelkeep/BeginDownloadResponse.h"

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

BeginDownloadResponse::BeginDownloadResponse() = default;

BeginDownloadResponse::BeginDownloadResponse(const char* responseName, int code, const char* message)
    : ObjectResponse(responseName, code, message) {}

BeginDownloadResponse::BeginDownloadResponse(std::string document) : ObjectResponse(std::move(document)) {}

BeginDownloadResponse::~BeginDownloadResponse() = default;

std::vector<parcelkeep::HeaderField> BeginDownloadResponse::HeaderFields() {
    return {{"TaskID", &taskId, true}};
}

int BeginDownloadResponse::OnBeforeRead(CMarkup* xml) {
    // The base read must run first: LastFound continues from the child it stopped at, so TaskID is
    // looked for after the base fields. A document without TaskID fails the read.
    return ObjectResponse::OnBeforeRead(xml) &&
           parcelkeep::ReadHeaderFields(xml, HeaderFields(), parcelkeep::ReadFrom::LastFound);
}

int BeginDownloadResponse::OnBeforeWrite(CMarkup* xml) {
    if (!ObjectResponse::OnBeforeWrite(xml))
        return 0;
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
