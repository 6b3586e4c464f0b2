#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>
#include <vector>

class CMarkup;

// A typed set of data items and the layout of the envelope's "Body" element: attributes Type and
// Store, then one CDATA "Object" element per item.
class PARCELKEEP_API ObjectData {
public:
    // No items, object type -1, empty store.
    ObjectData();
    // One item; when `data` is not empty it is the only item written.
    ObjectData(const std::string& data, int objectType, const std::string& dataStoreId);
    // A list of items, written in order.
    ObjectData(const std::vector<std::string>& dataList, int objectType, const std::string& dataStoreId);
    ObjectData(const ObjectData&) = default;
    ObjectData& operator=(const ObjectData&) = default;
    virtual ~ObjectData();

    // Reads the Body below the root (searching after the header elements the cursor's child points at)
    // into this set's type and store and appends the item texts to `items`. Always 1; without a Body
    // the set keeps type -1 and an empty store.
    virtual int Read(CMarkup* xml, std::vector<std::string>& items);
    // Writes the Body as the root's last child; main must be the root and is the root afterwards.
    // 0 only when no cursor is given.
    virtual int Write(CMarkup* xml);

    // The set's object type and store identifier.
    int GetObjectType() const { return objectType; }
    const std::string& GetDataStoreID() const { return dataStoreId; }

protected:
    std::string singleData;
    std::vector<std::string> dataList;
    int objectType = -1;
    std::string dataStoreId;
};
