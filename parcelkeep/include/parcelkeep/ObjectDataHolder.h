#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>
#include <utility>
#include <vector>

class CMarkup;
class ObjectData;
namespace parcelkeep {
struct HeaderField;
}

// The envelope: one XML document with a named root, header elements written and read by a subclass,
// and a Body of typed items. Results are 1 for success and 0 for failure; a failed wrap or unwrap
// keeps its text in GetLastError() and logs it once (log4cpp category "gateway", info).
class PARCELKEEP_API ObjectDataHolder {
public:
    // An envelope for writing; a null name gives an empty name.
    explicit ObjectDataHolder(const char* name = nullptr);
    // An envelope holding a received document, for reading. A string literal picks the name form: pass
    // documents as std::string.
    explicit ObjectDataHolder(std::string document);
    ObjectDataHolder(const ObjectDataHolder&) = default;
    ObjectDataHolder& operator=(const ObjectDataHolder&) = default;
    virtual ~ObjectDataHolder();

    // Wraps one item of type `objectType` with the store identifier; the document goes to GetDataHolder().
    int Write(const std::string& data, int objectType);
    // Wraps a list of items in order.
    int Write(const std::vector<std::string>& items, int objectType);
    // Wraps a ready item set with its own type and store; the envelope's object type is left alone.
    // 0 for a null set.
    int Write(ObjectData* data);
    // Unwraps GetDataHolder(): appends the items to `items` and takes type, store and name from it.
    int Read(std::vector<std::string>& items);

    // The fields: document, object type, name, store identifier and the text of the last failure.
    const std::string& GetDataHolder() const { return dataHolder; }
    void SetDataHolder(std::string document) { dataHolder = std::move(document); }
    int GetObjectType() const { return objectType; }
    void SetObjectType(int type) { objectType = type; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    const std::string& GetDataStoreID() const { return dataStoreId; }
    void SetDataStoreID(const std::string& id) { dataStoreId = id; }
    const std::string& GetLastError() const { return lastError; }

    // Finds the envelope name in a raw document without parsing it: the text after `<Request Name="`
    // up to a single double quote, a doubled quote giving one quote. 0, `name` untouched, when absent.
    static int GetName(std::string& name, const std::string& document);

protected:
    // Reads the header elements; 0 refuses the document.
    virtual int OnBeforeRead(CMarkup* xml) = 0;
    // Writes the root element and the header elements, leaving the root as main; 0 refuses the write.
    virtual int OnBeforeWrite(CMarkup* xml) = 0;
    // Writes the Body for a list of items.
    virtual int OnWrite(CMarkup* xml, const std::vector<std::string>& items);
    // Writes the Body for one item.
    virtual int OnWrite(CMarkup* xml, const std::string& data);
    // Reads the Body, appending its items.
    virtual int OnRead(CMarkup* xml, std::vector<std::string>& items);

    // The envelope's fields, as the accessors above describe them.
    std::string dataHolder;
    int objectType = -1;
    std::string name;
    std::string dataStoreId;
    std::string lastError;

private:
    static int GetName(std::string& name, CMarkup* xml);
};
