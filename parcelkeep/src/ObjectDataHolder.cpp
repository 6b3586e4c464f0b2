/*
 * Wraps string items or an ObjectData in an XML document held as text, and unwraps such text
 * again. Each Write builds a fresh CMarkup, lets the OnBeforeWrite hook add the root and header,
 * adds the body and stores the result in dataHolder. Read parses dataHolder, takes the name from
 * the root, then runs OnBeforeRead and OnRead in that order. A 0 from a hook ends the call, and a
 * failure of the parsing or the body leaves its text in lastError.
 */
#include "parcelkeep/ObjectDataHolder.h"

#include "Body.h"
#include "GatewayLog.h"

#include <parcelkeep/ObjectData.h>

#include <basalt/CMarkup.h>

namespace {

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
const std::string kNamePrefix = "<Request Name=\"";

} // namespace

// A const char* is taken as the name, with null giving an empty one, while a std::string is taken
// as a whole document. Code that holds a name in a std::string therefore has to pass c_str().
ObjectDataHolder::ObjectDataHolder(const char* holderName) : name(holderName ? holderName : "") {}

ObjectDataHolder::ObjectDataHolder(std::string document) : dataHolder(std::move(document)) {}

ObjectDataHolder::~ObjectDataHolder() = default;

int ObjectDataHolder::Write(const std::string& data, int type) {
    objectType = type;
    CMarkup xml(kDeclaration);
    if (!OnBeforeWrite(&xml))
        return 0;
    if (!OnWrite(&xml, data)) {
        lastError = parcelkeep::failureText("Failed to wrap '%d' type of data: %s", type, data.c_str());
        parcelkeep::logGateway(lastError);
        return 0;
    }
    dataHolder = xml.GetDoc();
    return 1;
}

int ObjectDataHolder::Write(const std::vector<std::string>& items, int type) {
    objectType = type;
    CMarkup xml(kDeclaration);
    if (!OnBeforeWrite(&xml))
        return 0;
    if (!OnWrite(&xml, items)) {
        lastError = parcelkeep::failureText("Failed to wrap '%d' type of data set: count[%d]", type,
                                            static_cast<int>(items.size()));
        parcelkeep::logGateway(lastError);
        return 0;
    }
    dataHolder = xml.GetDoc();
    return 1;
}

int ObjectDataHolder::Write(ObjectData* data) {
    if (!data)
        return 0;
    CMarkup xml(kDeclaration);
    if (!OnBeforeWrite(&xml))
        return 0;
    int result = data->Write(&xml);
    if (!result) {
        lastError = parcelkeep::failureText("Failed to wrap '%d' type of data", data->GetObjectType());
        parcelkeep::logGateway(lastError);
    }
    // Stored even when result is 0, whereas the two overloads above keep the previous document
    // when their body fails.
    dataHolder = xml.GetDoc();
    return result;
}

int ObjectDataHolder::Read(std::vector<std::string>& items) {
    CMarkup xml;
    if (!xml.SetDoc(dataHolder)) {
        lastError = parcelkeep::failureText("%s%s", parcelkeep::kLoadFailure, dataHolder.c_str());
        // Built from the size alone, so the document's text, which lastError does carry, stays out
        // of the log.
        parcelkeep::logGateway(parcelkeep::loadFailureLogLine(dataHolder.size()));
        return 0;
    }
    // Also resets the parser and moves it onto the root element, so the hooks below start from
    // there.
    GetName(name, &xml);
    if (!OnBeforeRead(&xml))
        return 0;
    if (!OnRead(&xml, items)) {
        lastError = parcelkeep::failureText("Failed to unwrap '%d' type of data set: count[%d]", objectType,
                                            static_cast<int>(items.size()));
        parcelkeep::logGateway(lastError);
        return 0;
    }
    return 1;
}

// The Body of a plain ObjectData of these items, written without copying them into one.
int ObjectDataHolder::OnWrite(CMarkup* xml, const std::vector<std::string>& items) {
    return parcelkeep::writeBody(xml, std::string(), items, objectType, dataStoreId);
}

int ObjectDataHolder::OnWrite(CMarkup* xml, const std::string& item) {
    return parcelkeep::writeBody(xml, item, {}, objectType, dataStoreId);
}

int ObjectDataHolder::OnRead(CMarkup* xml, std::vector<std::string>& items) {
    ObjectData data;
    int result = data.Read(xml, items);
    // Copied even when the read failed, so the failure text in Read names the type that data
    // reports.
    objectType = data.GetObjectType();
    dataStoreId = data.GetDataStoreID();
    return result;
}

// Searches the raw text without parsing it, so entities stay encoded and broken XML can still
// yield a name. Name has to be the root's first attribute, exactly as the prefix spells it.
// Without a closing quote the rest of the document is taken; without the prefix, result keeps its
// old value.
int ObjectDataHolder::GetName(std::string& result, const std::string& document) {
    std::size_t start = document.find(kNamePrefix);
    if (start == std::string::npos)
        return 0;
    result.clear();
    for (std::size_t i = start + kNamePrefix.size(); i < document.size(); ++i) {
        bool quoteAlone = document[i] == '"' && (i + 1 == document.size() || document[i + 1] != '"');
        if (quoteAlone)
            break;
        result += document[i];
    }
    return 1;
}

int ObjectDataHolder::GetName(std::string& result, CMarkup* xml) {
    if (!xml)
        return 0;
    xml->ResetPos();
    if (!xml->FindElem())
        return 0;
    result = xml->GetAttrib("Name");
    return 1;
}
