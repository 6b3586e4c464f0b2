/*
 * Splits a server name into scheme, host and port without touching the network. The constructor
 * cuts off the scheme, separates the host from what follows it, parses that as a port and checks
 * the host's characters last. Any early return leaves `open` false, so the parts are meaningful
 * only when IsOpen() is true.
 */
#include "inet/Connection.h"

#include "inet/Session.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace inet {
namespace {

// A host name or address: letters, digits and the marks that host names and IP addresses use.
bool isPlainHost(const std::string& host, bool bracketed) {
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '.' || c == '_' || (bracketed && c == ':');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The whole text must be a number from 1 to 65535: "80x" stops before the end, and "70000" parses
// but is out of range.
bool parsePort(const std::string& text, int& port) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() && port > 0 && port <= 65535;
}

constexpr int kHttpsPort = 443;

// Cuts a leading "http://" or "https://" (any case) off `server` into `scheme`.
std::string withoutScheme(const std::string& server, std::string& scheme) {
    for (const char* known : {"http", "https"}) {
        const std::string prefix = std::string(known) + "://";
        if (server.size() >= prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), server.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            scheme = known;
            return server.substr(prefix.size());
        }
    }
    return server;
}

} // namespace

Connection::Connection(const Session& owner, const std::string& serverName, int defaultPort)
    : session(owner), port(defaultPort) {
    if (!session.IsOpen()) {
        return;
    }
    const std::string server = withoutScheme(serverName, scheme);
    if (scheme == "https") {
        port = kHttpsPort;
    }
    std::string rest;
    bool bracketed = !server.empty() && server.front() == '[';
    // "[::1]:8080" gives the host "::1" and the rest ":8080". Without brackets the first colon
    // ends the host, so a bare "::1" has an empty host and is refused.
    if (bracketed) {
        std::size_t close = server.find(']');
        if (close == std::string::npos) {
            return;
        }
        host = server.substr(1, close - 1);
        rest = server.substr(close + 1);
    } else {
        std::size_t colon = server.find(':');
        host = server.substr(0, colon);
        rest = colon == std::string::npos ? "" : server.substr(colon);
    }
    if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1), port))) {
        return;
    }
    open = isPlainHost(host, bracketed);
}

} // namespace inet
