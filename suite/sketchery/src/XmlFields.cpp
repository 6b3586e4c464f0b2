#include "XmlFields.h"

namespace sketchery {

bool ReadInt(const pugi::xml_node& node, const char* name, int& value) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute && ParseInt(attribute, value);
}

bool ReadPoints(const pugi::xml_node& node, const char* name, CPointList& points) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute && ParsePoints(attribute, points);
}

bool ParseInts(const pugi::xml_attribute& attribute, int* values, int n) {
    const char* p = attribute.value();
    for (int i = 0; i < n; ++i) {
        if (!ParseIntText(p, values[i]) || (i + 1 < n && *p++ != ',')) {
            return false;
        }
    }
    return *p == '\0';
}

} // namespace sketchery
