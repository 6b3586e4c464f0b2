#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace inet {
class Connection;
class Request;
class Session;
} // namespace inet

namespace patchwatch {

// One short-lived connection to the update server: HTTP/1.0 GETs of whole files into the update folder.
class DownloadCheck;
struct BodyLimit;

class UpdateServerConnection {
public:
    UpdateServerConnection();
    // Closes what is still open.
    ~UpdateServerConnection();
    UpdateServerConnection(const UpdateServerConnection&) = delete;
    UpdateServerConnection& operator=(const UpdateServerConnection&) = delete;

    // Opens a session with agent "Http" and the system proxy, and a connection to `server`
    // ("host" for port 80, or "host:port", either optionally after "http://" or "https://"). An https
    // server's certificate is checked against the PEM file `caFile` alone when one is given, else against
    // the system's store. False, logged, when either cannot be made.
    bool Open(const std::string& server, const std::string& caFile = "");
    // Fetches `requestPath` into `localFile`. False without a connection, when the server cannot be
    // reached, answers with status 400 or above, sends no usable Content-Length, sends a shorter body,
    // or the file cannot be written; the local file is then left as it was. With a `check`, the body is
    // shown to it as it is written, and the local file is replaced only when the check accepts the body.
    // With a `limit`, a body whose announced length it does not allow is not read (limit->refusal says why).
    bool GetFile(const std::string& requestPath, const std::string& localFile, DownloadCheck* check = nullptr,
                 BodyLimit* limit = nullptr);
    // Fetches `requestPath` into `body` without writing it anywhere; false as for GetFile. A body longer
    // than `maxBytes` comes back cut to maxBytes + 1 bytes: too long, and not read to its end.
    bool GetSmallFile(const std::string& requestPath, std::size_t maxBytes, std::string& body);
    // Closes the connection and the session; closing what was never opened does nothing.
    void Close();

private:
    std::unique_ptr<inet::Request> startGet(const std::string& requestPath, long long& length,
                                            BodyLimit* limit = nullptr);

    std::unique_ptr<inet::Session> internetHandle;
    std::unique_ptr<inet::Connection> connectionHandle;
};

} // namespace patchwatch
