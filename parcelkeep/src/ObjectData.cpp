/*
 * Reads and writes the Body element, which holds the items with their type and store id. Both
 * directions expect the root as the current element, step into it and step out again, so the
 * caller's cursor is back on the root.
 */
#include "parcelkeep/ObjectData.h"

#include "Body.h"
#include "GatewayLog.h"

#include <basalt/CMarkup.h>

ObjectData::ObjectData() = default;

ObjectData::ObjectData(const std::string& data, int type, const std::string& storeId)
    : singleData(data), objectType(type), dataStoreId(storeId) {}

ObjectData::ObjectData(const std::vector<std::string>& list, int type, const std::string& storeId)
    : dataList(list), objectType(type), dataStoreId(storeId) {}

ObjectData::~ObjectData() = default;

int ObjectData::Read(CMarkup* xml, std::vector<std::string>& items) {
    // No document counts as success with nothing read, whereas writeBody returns 0 for it.
    if (!xml)
        return 1;
    xml->IntoElem();
    // A missing Body is no error: type and store keep their values and items gains nothing. Found
    // objects are appended to what items already holds.
    if (xml->FindElem("Body")) {
        objectType = parcelkeep::leadingInt(xml->GetAttrib("Type"));
        dataStoreId = xml->GetAttrib("Store");
        while (xml->FindChildElem("Object"))
            items.push_back(xml->GetChildData());
    }
    xml->OutOfElem();
    return 1;
}

int ObjectData::Write(CMarkup* xml) {
    return parcelkeep::writeBody(xml, singleData, dataList, objectType, dataStoreId);
}

int parcelkeep::writeBody(CMarkup* xml, const std::string& single, const std::vector<std::string>& list,
                          int objectType, const std::string& dataStoreId) {
    if (!xml)
        return 0;
    xml->IntoElem();
    if (!xml->FindElem("Body"))
        xml->AddElem("Body");
    xml->SetAttrib("Type", objectType);
    xml->SetAttrib("Store", dataStoreId);
    // An empty single text means the list is used, so an ObjectData built from an empty string
    // writes a Body without an Object.
    if (!single.empty()) {
        xml->AddChildElem("Object", single, CMarkup::MNF_WITHCDATA);
    } else {
        for (const std::string& item : list)
            xml->AddChildElem("Object", item, CMarkup::MNF_WITHCDATA);
    }
    xml->OutOfElem();
    return 1;
}
