#include "XmlWriter.h"

#include <charconv>

namespace sketchery {
namespace {

constexpr size_t kFlushSize = 64 * 1024;

void AppendNumber(std::string& out, auto value) {
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Attribute values escaped as pugixml does in double quotes: &, < and " by name, control characters
// (line ends and tabs too, so they survive a reader's normalisation) as two-digit character references.
void AppendEscaped(std::string& out, std::string_view value) {
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 32 && c != '&' && c != '<' && c != '"') {
            continue;
        }
        out.append(value, plain, i - plain);
        plain = i + 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            const char reference[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
            out.append(reference, sizeof reference);
        }
    }
    out.append(value, plain);
}

} // namespace

XmlWriter::XmlWriter(FILE* file) : m_file(file) {
    m_buffer.reserve(2 * kFlushSize);
    m_buffer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void XmlWriter::CloseStartTag() {
    if (!m_open.empty() && m_open.back().tagOpen) {
        m_buffer += '>';
        m_open.back().tagOpen = false;
    }
}

void XmlWriter::StartElement(const char* name) {
    if (m_buffer.size() >= kFlushSize) {
        Flush();
    }
    CloseStartTag();
    if (!m_open.empty()) {
        m_open.back().hasElements = true;
    }
    m_buffer += '\n';
    m_buffer.append(m_open.size(), '\t');
    m_buffer += '<';
    m_buffer += name;
    m_open.push_back({name, true, false});
}

void XmlWriter::EndElement() {
    const Open element = m_open.back();
    m_open.pop_back();
    if (element.tagOpen) {
        m_buffer += " />";
        return;
    }
    if (element.hasElements) {
        m_buffer += '\n';
        m_buffer.append(m_open.size(), '\t');
    }
    m_buffer += "</";
    m_buffer += element.name;
    m_buffer += '>';
}

void XmlWriter::Text(std::string_view text) {
    CloseStartTag();
    m_buffer += text;
}

void XmlWriter::AttributeStart(const char* name) {
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += "=\"";
}

void XmlWriter::Attribute(const char* name, std::string_view value) {
    AttributeStart(name);
    AppendEscaped(m_buffer, value);
    m_buffer += '"';
}

void XmlWriter::Int(const char* name, long long value) {
    AttributeStart(name);
    AppendNumber(m_buffer, value);
    m_buffer += '"';
}

void XmlWriter::Double(const char* name, double value) {
    AttributeStart(name);
    AppendNumber(m_buffer, value);
    m_buffer += '"';
}

void XmlWriter::Color(const char* name, ui::COLORREF value) {
    static const char kHex[] = "0123456789abcdef";
    const int channels[3] = {ui::GetRValue(value), ui::GetGValue(value), ui::GetBValue(value)};
    AttributeStart(name);
    m_buffer += '#';
    for (const int channel : channels) {
        m_buffer += kHex[channel >> 4];
        m_buffer += kHex[channel & 0xF];
    }
    m_buffer += '"';
}

void XmlWriter::Points(const char* name, const CPointList& points) {
    AttributeStart(name);
    for (const QPointF& p : points) {
        if (&p != points.begin()) {
            m_buffer += ' ';
        }
        AppendNumber(m_buffer, p.x());
        m_buffer += ',';
        AppendNumber(m_buffer, p.y());
    }
    m_buffer += '"';
}

void XmlWriter::Ints(const char* name, const int* values, int n) {
    AttributeStart(name);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            m_buffer += ',';
        }
        AppendNumber(m_buffer, values[i]);
    }
    m_buffer += '"';
}

void XmlWriter::Flush() {
    if (!m_failed && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
        m_failed = true;
    }
    m_buffer.clear();
}

bool XmlWriter::Finish() {
    m_buffer += '\n';
    Flush();
    return !m_failed;
}

} // namespace sketchery
