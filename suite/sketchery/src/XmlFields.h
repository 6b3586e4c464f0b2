#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include <QPointF>
#include <pugixml.hpp>

#include <ui/Color.h>

#include "sketchery/CDrawBase.h"

// Strict readers of the library file's attribute values (internal to Sketchery); XmlWriter writes them.
// A reader returns false when the attribute is missing or not wholly a value of its kind. The small ones
// are inline: a library holds hundreds of thousands of values.
namespace sketchery {

// One element of the library file as the objects read it, whichever reader found it: its attributes in
// the file's order (names and values NUL-terminated, entities decoded) and its text content.
struct ElementFields {
    struct Attribute {
        const char* name;
        const char* value;
    };
    const Attribute* attributes = nullptr;
    int count = 0;
    // The value of the element's first text child; empty when it has none.
    const char* text = "";

    // The value of the first attribute called name; nullptr when there is none.
    const char* Find(const char* name) const;
};

// The fields of a parsed element; storage holds its attributes.
ElementFields FieldsOf(const pugi::xml_node& node, std::vector<ElementFields::Attribute>& storage);

// The text readers work on NUL-terminated values and stop at the first character that does not belong to
// the value, leaving p there; the callers then check what follows.

// Decimal integer of up to 9 digits with an optional sign.
inline bool ParseIntText(const char*& p, int& value) {
    const bool negative = *p == '-';
    const char* digits = p + negative;
    const char* q = digits;
    int result = 0;
    while (*q >= '0' && *q <= '9' && q - digits < 9) {
        result = result * 10 + (*q++ - '0');
    }
    if (q == digits) {
        return false;
    }
    value = negative ? -result : result;
    p = q;
    return true;
}

// A number "[-]digits[.digits]" of at most 15 significant digits converts exactly with at most one
// division (both operands are exact doubles, so the quotient is correctly rounded); others go to
// from_chars.
inline bool ParseNumberText(const char*& p, double& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p + (*p == '-');
    const char* first = q;
    unsigned long long mantissa = 0; // wraps harmlessly past 19 digits, which go to from_chars
    while (*q >= '0' && *q <= '9') {
        mantissa = mantissa * 10 + (*q++ - '0');
    }
    const char* point = q;
    if (*q == '.') {
        while (*++q >= '0' && *q <= '9') {
            mantissa = mantissa * 10 + (*q - '0');
        }
    }
    const long decimals = *point == '.' ? q - point - 1 : 0;
    const long digits = (point - first) + decimals;
    if (digits > 0 && digits <= 15 && *q != 'e' && *q != 'E') {
        // Whole numbers, the most common, need no division.
        const double magnitude =
            decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / kPowers[decimals];
        value = *p == '-' ? -magnitude : magnitude;
        p = q;
        return true;
    }
    const auto [end, ec] = std::from_chars(p, p + std::strlen(p), value);
    if (ec != std::errc() || !std::isfinite(value)) {
        return false;
    }
    p = end;
    return true;
}

inline bool ParseInt(const char* text, int& value) {
    return ParseIntText(text, value) && *text == '\0';
}

inline bool ParseDouble(const char* text, double& value) {
    return ParseNumberText(text, value) && *text == '\0';
}

// Colours are written "#rrggbb".
inline bool ParseColor(const char* text, ui::COLORREF& value) {
    if (text[0] != '#') {
        return false;
    }
    unsigned rgb = 0;
    for (int i = 1; i <= 6; ++i) {
        const char c = text[i];
        const unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : 16;
        if (digit > 15) {
            return false;
        }
        rgb = rgb * 16 + digit;
    }
    if (text[7] != '\0') {
        return false;
    }
    value = ui::RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

// Point lists are written "x,y x,y ...".
inline bool ParsePoints(const char* p, CPointList& points) {
    points.clear();
    while (*p != '\0') {
        double x = 0.0;
        double y = 0.0;
        if (!ParseNumberText(p, x) || *p++ != ',' || !ParseNumberText(p, y) || (*p != '\0' && *p++ != ' ')) {
            return false;
        }
        points.emplace_back(x, y);
    }
    return true;
}

// A list of n integers separated by commas.
bool ParseInts(const char* text, int* values, int n);

// The readers on an attribute looked up by name.
bool ReadInt(const ElementFields& element, const char* name, int& value);
bool ReadPoints(const ElementFields& element, const char* name, CPointList& points);

// The drawing object of an element: its kind made and its fields read; nullptr when it is damaged.
std::unique_ptr<CDrawObject> ReadObject(const ElementFields& element);

// Whether an attribute or element name is literal; stops at the first difference, so it never reads past
// the end of name.
template <size_t N> inline bool NameIs(const char* name, const char (&literal)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (name[i] != literal[i]) {
            return false;
        }
    }
    return true;
}

} // namespace sketchery
