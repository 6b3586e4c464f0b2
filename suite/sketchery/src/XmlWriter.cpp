#include "XmlWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace sketchery {

XmlWriter::XmlWriter(FILE* file) : m_file(file), m_buffer(new char[kBufferSize]) {
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void XmlWriter::Put(std::string_view text) {
    if (m_used + text.size() > kBufferSize) {
        Flush();
        if (text.size() > kBufferSize) {
            // Larger than the buffer (a big picture): straight to the file.
            m_failed = m_failed || std::fwrite(text.data(), 1, text.size(), m_file) != text.size();
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
    m_used += text.size();
}

void XmlWriter::Put(char c) {
    if (m_used == kBufferSize) {
        Flush();
    }
    m_buffer[m_used++] = c;
}

void XmlWriter::PutNumber(auto value) {
    constexpr size_t kNumberSize = 32;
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
    } else {
        PutNumber(value);
    }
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
