#pragma once

#include <set>
#include <string>
#include <string_view>

#include "tokenfen/Token.h"

namespace ztparser {

// The recognition tables: the interface type names (full and abbreviated) that device output uses.
// Built once and kept by the host for its lifetime.
class ParserResource {
public:
    ParserResource();

    // The kind of one blank-free piece of text.
    TokenKind classify(std::string_view piece) const;

private:
    bool isInterfaceName(std::string_view piece) const;

    std::set<std::string, std::less<>> interfaceTypes; // lower case
};

} // namespace ztparser
