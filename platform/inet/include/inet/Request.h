#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace inet {

class Connection;

// One HTTP request on a connection, read in the WinINet manner: open, send, query the reply's headers,
// then read the body in pieces. Redirects are followed (at most 5) only to the same scheme, host and port;
// the headers and the status code are those of the last reply. An https server's certificate and name are
// verified (see Connection::SetCaFile). Nothing is cached. The connection must outlive the request.
class Request {
public:
    // Prepares `verb` (only "GET") of `object` (a request path, sent as given; characters that
    // cannot stand in a URL are percent-encoded) with protocol `version` ("HTTP/1.0" or "HTTP/1.1").
    // No Accept header is sent. IsOpen() is false for a closed connection or an unknown verb or version.
    Request(const Connection& connection, const std::string& verb, const std::string& object,
            const std::string& version);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // True when the request could be prepared.
    bool IsOpen() const;
    // Sends the request and waits for the reply's headers. False when the server cannot be reached, its
    // certificate is not trusted, a redirect leads to another server (or there are more than 5), or the
    // transfer fails before the body.
    bool Send();
    // The HTTP status code of the reply; 0 before Send or when none arrived.
    int StatusCode() const;
    // The raw text of the reply's header `name` (matched without regard to case, blanks trimmed).
    // False when the reply has no such header.
    bool QueryHeader(const std::string& name, std::string& value) const;
    // Reads up to `size` body bytes into `buffer`; returns the number read, 0 at the end of the body,
    // -1 when the transfer fails (a body cut short of its Content-Length included).
    long long Read(void* buffer, std::size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace inet
