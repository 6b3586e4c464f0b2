#pragma once

#include <string>

namespace inet {

class Session;

// The address of one HTTP server, made from a session. The server name is a host name or address,
// optionally followed by ":port" (an IPv6 address in brackets); without a port `defaultPort` applies.
// No network traffic happens here: connecting is done by each request.
class Connection {
public:
    // Parses `server`; IsOpen() is false when the session is closed or the name is empty or malformed.
    Connection(const Session& session, const std::string& server, int defaultPort = 80);

    // True when the server name was usable.
    bool IsOpen() const { return open; }
    // The host part of the server name, brackets removed.
    const std::string& Host() const { return host; }
    // The port given in the server name, else the default port.
    int Port() const { return port; }
    // The session this connection was made from.
    const Session& OwnerSession() const { return session; }

private:
    const Session& session;
    std::string host;
    int port = 0;
    bool open = false;
};

} // namespace inet
