#pragma once

#include <optional>
#include <string>

namespace shellpane {

// Where a leg of a session connects to: a host and a TCP port.
struct Endpoint {
    std::string host;
    int port = 0;

    // "host:port".
    std::string Text() const { return host + ":" + std::to_string(port); }
    // Reads "host" or "host:port"; `defaultPort` for the first form. Empty for an empty host or a port
    // outside 1..65535.
    static std::optional<Endpoint> Parse(const std::string& address, int defaultPort);
};

} // namespace shellpane
