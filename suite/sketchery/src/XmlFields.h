#pragma once

#include <cstddef>
#include <string_view>

#include <QPointF>
#include <pugixml.hpp>

#include <ui/Color.h>
#include <ui/Rect.h>

#include "sketchery/CDrawBase.h"

// Strict readers of the library file's attribute values (internal to Sketchery); XmlWriter writes them.
// A reader returns false when the attribute is missing or not wholly a value of its kind.
namespace sketchery {

bool ReadInt(const pugi::xml_node& node, const char* name, int& value);
// Point lists are written "x,y x,y ...".
bool ReadPoints(const pugi::xml_node& node, const char* name, CPointList& points);

// The same readers on an attribute already found.
bool ParseInt(const pugi::xml_attribute& attribute, int& value);
bool ParseDouble(const pugi::xml_attribute& attribute, double& value);
// Colours are written "#rrggbb".
bool ParseColor(const pugi::xml_attribute& attribute, ui::COLORREF& value);
bool ParsePoints(const pugi::xml_attribute& attribute, CPointList& points);
// A list of n integers separated by commas.
bool ParseInts(const pugi::xml_attribute& attribute, int* values, int n);

// Whether an attribute or element name is literal; stops at the first difference, so it never reads past
// the end of name.
template <size_t N>
inline bool NameIs(const char* name, const char (&literal)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (name[i] != literal[i]) {
            return false;
        }
    }
    return true;
}

} // namespace sketchery
