#include "XmlFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace sketchery {
namespace {

std::string_view Value(const pugi::xml_node& node, const char* name, bool& present) {
  const pugi::xml_attribute attribute = node.attribute(name);
  present = !attribute.empty();
  return attribute.value();
}

// Parses one number of a separated list and moves past it and one following separator.
template <typename T>
bool ParseNext(const char*& p, const char* end, char separator, T& value) {
  const auto [ptr, ec] = std::from_chars(p, end, value);
  if (ec != std::errc()) {
    return false;
  }
  p = ptr;
  if (p < end && *p == separator) {
    ++p;
  }
  return true;
}

char* FormatDouble(char* out, char* end, double value) {
  return std::to_chars(out, end, value).ptr;
}

}  // namespace

// Decimal integer of up to 9 digits with an optional sign, ending at *end; false otherwise.
bool ParseSmallInt(const char*& p, const char* end, int& value) {
  const bool negative = p < end && *p == '-';
  const char* digits = negative ? p + 1 : p;
  const char* q = digits;
  int result = 0;
  while (q < end && *q >= '0' && *q <= '9' && q - digits < 9) {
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
bool ParseNumber(const char*& p, const char* end, double& value) {
  const char* q = p;
  const bool negative = q < end && *q == '-';
  q += negative;
  long long mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; q < end; ++q) {
    if (*q >= '0' && *q <= '9') {
      mantissa = mantissa * 10 + (*q - '0');
      ++digits;
      decimals += point;
    } else if (*q == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  const bool simple = digits > 0 && digits <= 15 && (q == end || (*q != 'e' && *q != 'E'));
  if (!simple) {
    const auto [ptr, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || !std::isfinite(value)) {
      return false;
    }
    p = ptr;
    return true;
  }
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
                                       1e14, 1e15};
  const double magnitude = static_cast<double>(mantissa) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

bool ParseInt(const pugi::xml_attribute& attribute, int& value) {
  const std::string_view text = attribute.value();
  const char* p = text.data();
  const char* end = p + text.size();
  return ParseSmallInt(p, end, value) && p == end;
}

bool ParseDouble(const pugi::xml_attribute& attribute, double& value) {
  const std::string_view text = attribute.value();
  const char* p = text.data();
  const char* end = p + text.size();
  return ParseNumber(p, end, value) && p == end;
}

bool ParseColor(const pugi::xml_attribute& attribute, ui::COLORREF& value) {
  const char* text = attribute.value();
  if (text[0] != '#') {
    return false;
  }
  unsigned rgb = 0;
  for (int i = 1; i <= 6; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) {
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

bool ParsePoints(const pugi::xml_attribute& attribute, CPointList& points) {
  const std::string_view text = attribute.value();
  points.clear();
  points.reserve(std::count(text.begin(), text.end(), ' ') + 1);
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    double x = 0.0;
    double y = 0.0;
    if (!ParseNumber(p, end, x) || p == end || *p++ != ',' || !ParseNumber(p, end, y)) {
      return false;
    }
    if (p < end && *p++ != ' ') {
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

bool ReadDouble(const pugi::xml_node& node, const char* name, double& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && ParseDouble(attribute, value);
}

bool ReadColor(const pugi::xml_node& node, const char* name, ui::COLORREF& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && ParseColor(attribute, value);
}

bool ReadPoints(const pugi::xml_node& node, const char* name, CPointList& points) {
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && ParsePoints(attribute, points);
}

bool ReadInts(const pugi::xml_node& node, const char* name, int* values, int n) {
  bool present = false;
  const std::string_view text = Value(node, name, present);
  if (!present) {
    return false;
  }
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < n; ++i) {
    if (p == end || !ParseNext(p, end, ',', values[i])) {
      return false;
    }
  }
  return p == end;
}

void WriteInt(pugi::xml_node& node, const char* name, long long value) {
  char buffer[24];
  *std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr = '\0';
  node.append_attribute(name).set_value(buffer);
}

void WriteDouble(pugi::xml_node& node, const char* name, double value) {
  char buffer[32];
  *FormatDouble(buffer, buffer + sizeof buffer - 1, value) = '\0';
  node.append_attribute(name).set_value(buffer);
}

void WriteColor(pugi::xml_node& node, const char* name, ui::COLORREF value) {
  static const char kHex[] = "0123456789abcdef";
  const int channels[3] = {ui::GetRValue(value), ui::GetGValue(value), ui::GetBValue(value)};
  char buffer[8] = {'#'};
  for (int i = 0; i < 3; ++i) {
    buffer[1 + 2 * i] = kHex[channels[i] >> 4];
    buffer[2 + 2 * i] = kHex[channels[i] & 0xF];
  }
  buffer[7] = '\0';
  node.append_attribute(name).set_value(buffer);
}

void WritePoints(pugi::xml_node& node, const char* name, const CPointList& points) {
  std::string text;
  text.reserve(points.size() * 12);
  char buffer[72];
  for (const QPointF& p : points) {
    char* out = buffer;
    if (!text.empty()) {
      *out++ = ' ';
    }
    out = FormatDouble(out, buffer + 32, p.x());
    *out++ = ',';
    out = FormatDouble(out, buffer + 70, p.y());
    text.append(buffer, out);
  }
  node.append_attribute(name).set_value(text.c_str());
}

void WriteInts(pugi::xml_node& node, const char* name, const int* values, int n) {
  std::string text;
  char buffer[16];
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      text.push_back(',');
    }
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, values[i]).ptr);
  }
  node.append_attribute(name).set_value(text.c_str());
}

}  // namespace sketchery
