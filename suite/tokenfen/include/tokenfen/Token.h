#pragma once

#include <string>

namespace ztparser {

// What a piece of device output is.
enum class TokenKind {
    Word,          // anything not recognised below
    Number,        // decimal digits only
    IPv4Address,   // dotted quad, each part 0 to 255
    InterfaceName, // an interface such as "Ethernet0/1", "Gi0/0.100" or "Serial1"
};

// One blank-separated piece of a line of device output.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;

    bool operator==(const Token&) const = default;
};

} // namespace ztparser
