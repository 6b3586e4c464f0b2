#pragma once

#include <string_view>

#include <QPointF>
#include <pugixml.hpp>

#include <ui/Color.h>
#include <ui/Rect.h>

#include "sketchery/CDrawBase.h"

// Strict readers and compact writers of the library file's attribute values (internal to Sketchery).
// A reader returns false when the attribute is missing or not wholly a value of its kind.
namespace sketchery {

bool ReadInt(const pugi::xml_node& node, const char* name, int& value);
bool ReadDouble(const pugi::xml_node& node, const char* name, double& value);
// Colours are written "#rrggbb".
bool ReadColor(const pugi::xml_node& node, const char* name, ui::COLORREF& value);
// Point lists are written "x,y x,y ...".
bool ReadPoints(const pugi::xml_node& node, const char* name, CPointList& points);

// The same readers on an attribute already found.
bool ParseInt(const pugi::xml_attribute& attribute, int& value);
bool ParseDouble(const pugi::xml_attribute& attribute, double& value);
bool ParseColor(const pugi::xml_attribute& attribute, ui::COLORREF& value);
bool ParsePoints(const pugi::xml_attribute& attribute, CPointList& points);
// A list of n integers separated by commas.
bool ParseInts(const pugi::xml_attribute& attribute, int* values, int n);

void WriteInt(pugi::xml_node& node, const char* name, long long value);
void WriteDouble(pugi::xml_node& node, const char* name, double value);
void WriteColor(pugi::xml_node& node, const char* name, ui::COLORREF value);
void WritePoints(pugi::xml_node& node, const char* name, const CPointList& points);
void WriteInts(pugi::xml_node& node, const char* name, const int* values, int n);

} // namespace sketchery
