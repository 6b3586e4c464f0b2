#pragma once

#include <string>

namespace inet {

class Session;

// The address of one HTTP server, made from a session. The server name is a host name or address,
// optionally followed by ":port" (an IPv6 address in brackets) and optionally preceded by "http://" or
// "https://"; without a port `defaultPort` applies, 443 for https. No network traffic happens here:
// connecting is done by each request.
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
    // "http" or "https".
    const std::string& Scheme() const { return scheme; }
    // An https server's certificate is checked against the certificate authorities in this PEM file
    // alone; empty (the default) checks it against the system's store.
    void SetCaFile(const std::string& path) { caFile = path; }
    const std::string& CaFile() const { return caFile; }
    // The session this connection was made from.
    const Session& OwnerSession() const { return session; }

private:
    const Session& session;
    std::string scheme = "http";
    std::string host;
    std::string caFile;
    int port = 0;
    bool open = false;
};

} // namespace inet
