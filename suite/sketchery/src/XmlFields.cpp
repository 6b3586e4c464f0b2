/*
 * Looks up an element's attributes by name, converts their text strictly, and builds drawing
 * objects from them.
 */
#include "XmlFields.h"

#include <limits>

namespace sketchery {

const char* ElementFields::Find(const char* name) const {
    for (int i = 0; i < count; ++i) {
        // Names are short: comparing here is quicker than calling strcmp.
        const char* a = attributes[i].name;
        const char* b = name;
        while (*a == *b && *a != '\0') {
            ++a;
            ++b;
        }
        if (*a == *b) {
            return attributes[i].value;
        }
    }
    return nullptr;
}

ElementFields FieldsOf(const pugi::xml_node& node, std::vector<ElementFields::Attribute>& storage) {
    // The result points into storage and into the node's document, so it holds only while both
    // stay unchanged.
    storage.clear();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        storage.push_back({a.name(), a.value()});
    }
    return {storage.data(), static_cast<int>(storage.size()), node.child_value()};
}

bool ReadInt(const ElementFields& element, const char* name, int& value) {
    const char* text = element.Find(name);
    return text && ParseInt(text, value);
}

bool ReadPoints(const ElementFields& element, const char* name, CPointList& points) {
    const char* text = element.Find(name);
    return text && ParsePoints(text, points);
}

bool ParseInts(const char* p, int* values, int n) {
    for (int i = 0; i < n; ++i) {
        // A comma must follow each value but the last: with n = 3, "1,2" fails here and "1,2,3,4"
        // fails at the check for the end below.
        if (!ParseIntText(p, values[i]) || (i + 1 < n && *p++ != ',')) {
            return false;
        }
    }
    return *p == '\0';
}

std::unique_ptr<CDrawObject> ReadObject(const ElementFields& element) {
    int kind = 0;
    std::unique_ptr<CDrawObject> object;
    // The range is checked before the cast to short, so a kind of 65537 is refused instead of
    // wrapping to 1.
    if (ReadInt(element, "kind", kind) && kind > 0 && kind <= std::numeric_limits<short>::max()) {
        object.reset(CDrawObject::CreateObject(static_cast<short>(kind)));
    }
    if (object && !object->LoadElement(element)) {
        object.reset();
    }
    return object;
}

} // namespace sketchery
