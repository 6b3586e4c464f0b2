#pragma once

#include <string>
#include <variant>
#include <vector>

class CMarkup;

namespace parcelkeep {

// One header element of a document and the member that holds its value. A required element that is
// missing makes the read fail; a missing optional one leaves its member as it was.
struct HeaderField {
    const char* element;
    std::variant<std::string*, int*> value;
    bool required = false;
};
using HeaderFields = std::vector<HeaderField>;

// Where a read of header fields starts: at the root's first child, or after the field the read before
// (the base document's) found last.
enum class ReadFrom { FirstChild, LastFound };

// Reads `fields` from the children of the root element, each searched after the one before.
// 0 when there is no root or a required field is missing.
int ReadHeaderFields(CMarkup* xml, const HeaderFields& fields, ReadFrom from = ReadFrom::FirstChild);

// Appends `fields` as children of the root element, in their order.
void WriteHeaderFields(CMarkup* xml, const HeaderFields& fields);

} // namespace parcelkeep
