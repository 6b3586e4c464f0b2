/*
 * Gives ObjectDataHolder the header of a response: a status code and its description, with
 * standard texts for some negative codes. One field list pointing at the two members serves both
 * the read and the write hook.
 */
#include "parcelkeep/ObjectResponse.h"

#include "GatewayLog.h"

#include <parcelkeep/ObjectDataHolderFactoryRegistry.h>

#include "HeaderFields.h"

#include <basalt/CMarkup.h>

namespace {

// Null means that the code has no text here, and SetStatusEx then leaves the description alone.
const char* standardMessage(int code) {
    switch (code) {
    case -256:
        return "The request format is incorrect.";
    case -255:
        return "The session is invalid.";
    case -254:
        return "There is no request receiver.";
    case -253:
        return "The user doesn't exist or the password is incorrect.";
    case -246:
        return "The remote database failed to be accessed.";
    default:
        return nullptr;
    }
}

} // namespace

ObjectResponse::ObjectResponse() = default;

ObjectResponse::ObjectResponse(const char* responseName, int code, const char* message)
    : ObjectDataHolder(responseName) {
    // The standard text goes in first so that a given message can replace it: -254 with a null
    // message gives "There is no request receiver.", and 0 with a null message leaves the text
    // empty.
    SetStatusEx(code);
    if (message)
        statusMsg = message;
}

ObjectResponse::ObjectResponse(std::string document) : ObjectDataHolder(std::move(document)) {}

ObjectResponse::~ObjectResponse() = default;

void ObjectResponse::SetStatusEx(int code) {
    status = code;
    if (const char* message = standardMessage(code))
        statusMsg = message;
}

ObjectResponse* ObjectResponse::Create(const std::string& responseName) {
    return ObjectDataHolderFactoryRegistry::Instance()->CreateResponse(responseName);
}

std::vector<parcelkeep::HeaderField> ObjectResponse::HeaderFields() {
    return {{"Status", &status}, {"Description", &statusMsg}};
}

int ObjectResponse::OnBeforeRead(CMarkup* xml) {
    return parcelkeep::ReadHeaderFields(xml, HeaderFields());
}

int ObjectResponse::OnBeforeWrite(CMarkup* xml) {
    // Responses use the root name Request too, which is what the text search in
    // ObjectDataHolder::GetName looks for.
    xml->AddElem("Request");
    xml->SetAttrib("Name", name);
    parcelkeep::WriteHeaderFields(xml, HeaderFields());
    return 1;
}
