/*
 * Splits an address into host and port, rejecting anything that is not a usable pair.
 */
#include "Endpoint.h"

#include <charconv>

namespace shellpane {

std::optional<Endpoint> Endpoint::Parse(const std::string& address, int defaultPort) {
    std::size_t colon = address.rfind(':');
    Endpoint endpoint{address.substr(0, colon), defaultPort};
    if (colon != std::string::npos) {
        const char* first = address.data() + colon + 1;
        const char* last = address.data() + address.size();
        // The number must reach the end of the text, so "host:22x" and "host:" are both refused.
        auto [end, ec] = std::from_chars(first, last, endpoint.port);
        if (ec != std::errc() || end != last || first == last)
            return std::nullopt;
    }
    if (endpoint.host.empty() || endpoint.port < 1 || endpoint.port > 65535)
        return std::nullopt;
    return endpoint;
}

} // namespace shellpane
