/*
 * Derives an interface's kind, and from it the default OSPF cost, from the start of its name,
 * ignoring case.
 */
#include "stockroom/Interface.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool Interface::isLoopback() const {
    return startsWithNoCase(name, "Loopback");
}

uint32_t Interface::effectiveOspfCost() const {
    if (ospfCost)
        return ospfCost;
    if (startsWithNoCase(name, "Serial"))
        return 64;
    // Only the start of the name counts, so "FastEthernet0/0" does not match here and costs 1.
    if (startsWithNoCase(name, "Ethernet"))
        return 10;
    return 1;
}
