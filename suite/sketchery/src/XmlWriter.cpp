#include "XmlWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace sketchery {

XmlWriter::XmlWriter(FILE* file) : m_file(file), m_buffer(new char[kBufferSize]) {
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void XmlWriter::PutPastBuffer(std::string_view text) {
    Flush();
    if (text.size() > kBufferSize) {
        // Larger than the buffer (a big picture): straight to the file.
        m_failed = m_failed || std::fwrite(text.data(), 1, text.size(), m_file) != text.size();
        return;
    }
    std::memcpy(m_buffer.get(), text.data(), text.size());
    m_used = text.size();
}

void XmlWriter::PutNumber(auto value) {
    if (m_used + kNumberSize > kBufferSize) {
        Flush();
    }
    char* start = m_buffer.get() + m_used;
    m_used += std::to_chars(start, start + kNumberSize, value).ptr - start;
}

void XmlWriter::Flush() {
    m_failed = m_failed || std::fwrite(m_buffer.get(), 1, m_used, m_file) != m_used;
    m_used = 0;
}

void XmlWriter::CloseStartTag() {
    if (!m_open.empty() && m_open.back().tagOpen) {
        Put('>');
        m_open.back().tagOpen = false;
    }
}

void XmlWriter::StartElement(const char* name) {
    CloseStartTag();
    if (!m_open.empty()) {
        m_open.back().hasElements = true;
    }
    Put('\n');
    for (size_t i = 0; i < m_open.size(); ++i) {
        Put('\t');
    }
    Put('<');
    Put(name);
    m_open.push_back({name, true, false});
}

void XmlWriter::EndElement() {
    const Open element = m_open.back();
    m_open.pop_back();
    if (element.tagOpen) {
        Put(" />");
        return;
    }
    if (element.hasElements) {
        Put('\n');
        for (size_t i = 0; i < m_open.size(); ++i) {
            Put('\t');
        }
    }
    Put("</");
    Put(element.name);
    Put('>');
}

void XmlWriter::Text(std::string_view text) {
    CloseStartTag();
    Put(text);
}

void XmlWriter::AttributeStart(const char* name) {
    Put(' ');
    Put(name);
    Put("=\"");
}

// Attribute values are escaped as pugixml does in double quotes: &, < and " by name, control characters
// (line ends and tabs too, so they survive a reader's normalisation) as two-digit character references.
void XmlWriter::Attribute(const char* name, std::string_view value) {
    AttributeStart(name);
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 32 && c != '&' && c != '<' && c != '"') {
            continue;
        }
        Put(value.substr(plain, i - plain));
        plain = i + 1;
        if (c == '&') {
            Put("&amp;");
        } else if (c == '<') {
            Put("&lt;");
        } else if (c == '"') {
            Put("&quot;");
        } else {
            const char reference[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
            Put(std::string_view(reference, sizeof reference));
        }
    }
    Put(value.substr(plain));
    Put('"');
}

void XmlWriter::Int(const char* name, long long value) {
    AttributeStart(name);
    PutNumber(value);
    Put('"');
}

void XmlWriter::PutDouble(double value) {
    // Whole numbers below 100000 (most coordinates) print the same as the integer, and much faster than
    // the shortest round-trip form, which larger ones may write as "1e+05".
    if (value == std::trunc(value) && std::abs(value) < 1e5 && !(value == 0.0 && std::signbit(value))) {
        PutNumber(static_cast<int>(value));
        return;
    }
    if (m_used + kNumberSize > kBufferSize) {
        Flush();
    }
    char* start = m_buffer.get() + m_used;
    char* end = FormatFewDecimals(start, value);
    m_used += (end ? end : std::to_chars(start, start + kNumberSize, value).ptr) - start;
}

char* XmlWriter::FormatFewDecimals(char* out, double value) {
    // Below 0.01 the shortest form may be "5e-04"; from 1e9 on, two numbers of four decimals may be one
    // double. In between, four decimals that give the value back are its only such digits and its
    // shortest form, so they are what to_chars writes.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    static constexpr unsigned long long kIntPowers[] = {1, 10, 100, 1000, 10000};
    constexpr int kDecimals = 4;
    const double magnitude = std::abs(value);
    if (!(magnitude >= 0.01 && magnitude < 1e9)) {
        return nullptr;
    }
    auto digits = static_cast<unsigned long long>(std::nearbyint(magnitude * kPowers[kDecimals]));
    int decimals = kDecimals;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    // The reader's own arithmetic: the digits as a whole number over a power of ten.
    if (decimals == 0 || static_cast<double>(digits) / kPowers[decimals] != magnitude) {
        return nullptr;
    }
    if (value < 0) {
        *out++ = '-';
    }
    out = std::to_chars(out, out + kNumberSize, digits / kIntPowers[decimals]).ptr;
    *out++ = '.';
    unsigned long long fraction = digits % kIntPowers[decimals];
    for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + decimals;
}

void XmlWriter::Double(const char* name, double value) {
    AttributeStart(name);
    PutDouble(value);
    Put('"');
}

void XmlWriter::Color(const char* name, ui::COLORREF value) {
    static const char kHex[] = "0123456789abcdef";
    const int channels[3] = {ui::GetRValue(value), ui::GetGValue(value), ui::GetBValue(value)};
    const char text[] = {'#',
                         kHex[channels[0] >> 4],
                         kHex[channels[0] & 0xF],
                         kHex[channels[1] >> 4],
                         kHex[channels[1] & 0xF],
                         kHex[channels[2] >> 4],
                         kHex[channels[2] & 0xF]};
    AttributeStart(name);
    Put(std::string_view(text, sizeof text));
    Put('"');
}

void XmlWriter::Points(const char* name, const CPointList& points) {
    AttributeStart(name);
    for (const QPointF& p : points) {
        if (&p != points.begin()) {
            Put(' ');
        }
        PutDouble(p.x());
        Put(',');
        PutDouble(p.y());
    }
    Put('"');
}

void XmlWriter::Ints(const char* name, const int* values, int n) {
    AttributeStart(name);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            Put(',');
        }
        PutNumber(values[i]);
    }
    Put('"');
}

bool XmlWriter::Finish() {
    Put('\n');
    Flush();
    return !m_failed;
}

} // namespace sketchery
