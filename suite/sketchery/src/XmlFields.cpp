#include "XmlFields.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace sketchery {
namespace {

// The readers below work on NUL-terminated attribute values and stop at the first character that does
// not belong to the value; the callers then check what follows.

// Decimal integer of up to 9 digits with an optional sign.
bool ParseSmallInt(const char*& p, int& value) {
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

// A number "[-]digits[.digits]" of at most 15 significant digits converts exactly with one division
// (both operands are exact doubles, so the quotient is correctly rounded); others go to from_chars.
bool ParseNumber(const char*& p, double& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    long long mantissa = 0;
    int digits = 0;
    while (*q >= '0' && *q <= '9') {
        mantissa = mantissa * 10 + (*q++ - '0');
        ++digits;
    }
    int decimals = 0;
    if (*q == '.') {
        ++q;
        while (*q >= '0' && *q <= '9') {
            mantissa = mantissa * 10 + (*q++ - '0');
            ++decimals;
        }
    }
    if (digits + decimals > 0 && digits + decimals <= 15 && *q != 'e' && *q != 'E') {
        // Whole numbers, the most common, need no division.
        const double magnitude =
            decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / kPowers[decimals];
        value = negative ? -magnitude : magnitude;
        p = q;
        return true;
    }
    const auto [ptr, ec] = std::from_chars(p, p + std::strlen(p), value);
    if (ec != std::errc() || !std::isfinite(value)) {
        return false;
    }
    p = ptr;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

} // namespace

bool ParseInt(const pugi::xml_attribute& attribute, int& value) {
    const char* p = attribute.value();
    return ParseSmallInt(p, value) && *p == '\0';
}

bool ParseDouble(const pugi::xml_attribute& attribute, double& value) {
    const char* p = attribute.value();
    return ParseNumber(p, value) && *p == '\0';
}

bool ParseColor(const pugi::xml_attribute& attribute, ui::COLORREF& value) {
    const char* text = attribute.value();
    if (text[0] != '#') {
        return false;
    }
    unsigned rgb = 0;
    for (int i = 1; i <= 6; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return false;
        }
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    if (text[7] != '\0') {
        return false;
    }
    value = ui::RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool ParsePoints(const pugi::xml_attribute& attribute, CPointList& points) {
    points.clear();
    const char* p = attribute.value();
    while (*p != '\0') {
        double x = 0.0;
        double y = 0.0;
        if (!ParseNumber(p, x) || *p++ != ',' || !ParseNumber(p, y) || (*p != '\0' && *p++ != ' ')) {
            return false;
        }
        points.emplace_back(x, y);
    }
    return true;
}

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
        if (!ParseSmallInt(p, values[i]) || (i + 1 < n && *p++ != ',')) {
            return false;
        }
    }
    return *p == '\0';
}

} // namespace sketchery
