#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <ui/Color.h>

#include "sketchery/CDrawBase.h"

// Writes the library file straight to a file through a small buffer (internal to Sketchery), laid out
// byte for byte as pugixml saves a document with a tab indent and its default format: one element a line,
// " />" for an empty element, text content on the element's own line. Attribute values are escaped as
// pugixml escapes them, so a file keeps the same bytes whichever of the two wrote it.
namespace sketchery {

class XmlWriter {
public:
    // Writes into file (which the caller opened and closes), starting with the XML declaration.
    explicit XmlWriter(FILE* file);

    // Starts an element inside the open one (or the root element); its attributes follow.
    void StartElement(const char* name);
    // Ends the element started last.
    void EndElement();
    // Text content of the open element, written as given (callers pass base64, which needs no escaping).
    void Text(std::string_view text);

    // Attributes of the element just started.
    void Attribute(const char* name, std::string_view value);
    void Int(const char* name, long long value);
    void Double(const char* name, double value);
    // Colours are written "#rrggbb".
    void Color(const char* name, ui::COLORREF value);
    // Point lists are written "x,y x,y ...".
    void Points(const char* name, const CPointList& points);
    // A list of n integers separated by commas.
    void Ints(const char* name, const int* values, int n);

    // Ends the document and writes out what is buffered; false when any write failed.
    bool Finish();

    // Writes value with up to four decimals into out (at least 32 bytes) when that is its shortest
    // round-trip form and reads back exactly; the end of what it wrote, or nullptr, writing nothing, for
    // other values.
    static char* FormatFewDecimals(char* out, double value);

private:
    struct Open {
        const char* name;
        bool tagOpen;     // the start tag still lacks its ">"
        bool hasElements; // child elements were written, so the end tag goes on a line of its own
    };
    void CloseStartTag();
    void AttributeStart(const char* name);
    // The small pieces that make up most of the file are appended inline.
    void Put(std::string_view text) {
        if (m_used + text.size() > kBufferSize) {
            PutPastBuffer(text);
            return;
        }
        std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
        m_used += text.size();
    }
    void Put(char c) {
        if (m_used == kBufferSize) {
            Flush();
        }
        m_buffer[m_used++] = c;
    }
    void PutPastBuffer(std::string_view text);
    // Appends a number (at most 32 characters).
    void PutNumber(auto value);
    // Appends a double in its shortest round-trip form.
    void PutDouble(double value);

    void Flush();

    static constexpr size_t kBufferSize = 64 * 1024;
    static constexpr size_t kNumberSize = 32; // the longest number written
    FILE* m_file;
    bool m_failed = false;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
    std::vector<Open> m_open;
};

} // namespace sketchery
