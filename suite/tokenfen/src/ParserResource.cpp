/*
 * Sorts a blank-free piece of device output into number, IPv4 address, interface name or plain
 * word. The checks work on the characters alone, and an interface name is split into a type,
 * looked up in a table, and a number, checked by its own small grammar.
 */
#include "ParserResource.h"

#include <cctype>

namespace ztparser {
namespace {

// Entries are in lower case because the lookup lowers the piece first. A type must match an entry
// in full: "gi0/1" is recognised, "gig0/1" is not.
constexpr const char* kInterfaceTypes[] = {
    "tengigabitethernet",
    "gigabitethernet",
    "fastethernet",
    "ethernet",
    "serial",
    "loopback",
    "tunnel",
    "vlan",
    "port-channel",
    "dialer",
    "virtual-template",
    "bri",
    "atm",
    "pos",
    "te",
    "gi",
    "fa",
    "eth",
    "et",
    "se",
    "lo",
    "tu",
    "vl",
    "po",
    "di",
    "e",
    "f",
    "g",
    "s",
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// 0 to 255, without leading zeros.
bool isOctet(std::string_view part) {
    // The limit of three digits also keeps the conversion below from overflowing.
    if (!allDigits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
        return false;
    return std::stoi(std::string(part)) <= 255;
}

bool isIPv4(std::string_view text) {
    for (int i = 0; i < 4; ++i) {
        std::size_t dot = text.find('.');
        // The fourth part takes all that is left, so "1.2.3.4.5" fails on "4.5".
        std::string_view part = i < 3 ? text.substr(0, dot) : text;
        if ((i < 3 && dot == std::string_view::npos) || !isOctet(part))
            return false;
        if (i < 3)
            text.remove_prefix(dot + 1);
    }
    return true;
}

// Reads digits at pos; false when there are none.
bool skipDigits(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos > start;
}

// "0", "0/1", "0/1/2", each optionally followed by ".100" and ":1".
bool isInterfaceNumber(std::string_view text) {
    std::size_t pos = 0;
    if (!skipDigits(text, pos))
        return false;
    while (pos < text.size() && text[pos] == '/')
        if (!skipDigits(text, ++pos))
            return false;
    // The order of the marks is fixed: "0/0.100:1" passes, while "0:1.100" leaves ".100" unread
    // and fails the final check.
    for (char mark : {'.', ':'})
        if (pos < text.size() && text[pos] == mark && !skipDigits(text, ++pos))
            return false;
    return pos == text.size();
}

} // namespace

ParserResource::ParserResource() : interfaceTypes(std::begin(kInterfaceTypes), std::end(kInterfaceTypes)) {}

TokenKind ParserResource::classify(std::string_view piece) const {
    if (allDigits(piece))
        return TokenKind::Number;
    if (isIPv4(piece))
        return TokenKind::IPv4Address;
    if (isInterfaceName(piece))
        return TokenKind::InterfaceName;
    // An empty piece fails all three tests and ends up here.
    return TokenKind::Word;
}

bool ParserResource::isInterfaceName(std::string_view piece) const {
    // The type runs up to the first digit, so "Port-channel1" splits into "Port-channel" and "1".
    // Without a digit the number part is empty, and a bare "Vlan" is refused.
    std::size_t split = 0;
    while (split < piece.size() && !isDigit(piece[split]))
        ++split;
    std::string type;
    for (char c : piece.substr(0, split))
        type += char(std::tolower(static_cast<unsigned char>(c)));
    return interfaceTypes.count(type) && isInterfaceNumber(piece.substr(split));
}

} // namespace ztparser
