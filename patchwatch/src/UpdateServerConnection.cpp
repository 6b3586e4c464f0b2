#include "UpdateServerConnection.h"

#include "BodyLimit.h"
#include "DimeLog.h"
#include "DownloadCheck.h"

#include <durable/ReplacementFile.h>
#include <inet/Connection.h>
#include <inet/Request.h>
#include <inet/Session.h>
#include <log4cpp/Category.hh>

#include <algorithm>
#include <vector>

namespace patchwatch {
namespace {

constexpr int kDefaultHttpPort = 80;
// The Content-Length header is read into a 16-byte buffer: at most 15 characters.
constexpr std::size_t kMaxLengthText = 15;
constexpr std::size_t kReadPiece = 256 * 1024;

// The announced body size from the header's leading decimal digits; false when there are none.
bool parseLength(const std::string& text, long long& length) {
    if (text.empty() || text.size() > kMaxLengthText || text.front() < '0' || text.front() > '9') {
        return false;
    }
    length = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        length = length * 10 + (c - '0');
    }
    return true;
}

// Copies exactly `length` body bytes into `file`, telling `check` (if any) how far it got; false when the
// body ends early or fails.
bool copyBody(inet::Request& request, long long length, durable::ReplacementFile& file,
              DownloadCheck* check) {
    std::vector<char> buffer(static_cast<std::size_t>(std::min<long long>(length, kReadPiece)));
    std::uint64_t written = 0;
    while (length > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<long long>(length, kReadPiece));
        long long n = request.Read(buffer.data(), want);
        if (n <= 0 || !file.Write(buffer.data(), static_cast<std::size_t>(n))) {
            return false;
        }
        length -= n;
        written += static_cast<std::uint64_t>(n);
        if (check) {
            check->Written(written);
        }
    }
    return true;
}

// Writes the body into `file` and commits it when `check` (if any) accepts it.
bool receive(inet::Request& request, long long length, durable::ReplacementFile& file, DownloadCheck* check) {
    if (!file.Open(0644)) {
        return false;
    }
    if (check) {
        check->Started(file.Descriptor());
    }
    const bool whole = copyBody(request, length, file, check);
    const bool kept = check ? check->Finished(whole, static_cast<std::uint64_t>(length)) : whole;
    return kept && file.Commit();
}

} // namespace

UpdateServerConnection::UpdateServerConnection() = default;

UpdateServerConnection::~UpdateServerConnection() {
    Close();
}

bool UpdateServerConnection::Open(const std::string& server, const std::string& caFile) {
    Close();
    internetHandle = std::make_unique<inet::Session>("Http");
    if (!internetHandle->IsOpen()) {
        internetHandle.reset();
        DimeLog().info("Failed to open to server %s.", server.c_str());
        return false;
    }
    connectionHandle = std::make_unique<inet::Connection>(*internetHandle, server, kDefaultHttpPort);
    if (!connectionHandle->IsOpen()) {
        connectionHandle.reset();
        internetHandle.reset();
        DimeLog().info("Failed to connect to server %s.", server.c_str());
        return false;
    }
    connectionHandle->SetCaFile(caFile);
    DimeLog().info("Successed to connect to server %s.", server.c_str());
    return true;
}

bool UpdateServerConnection::GetFile(const std::string& requestPath, const std::string& localFile,
                                     DownloadCheck* check, BodyLimit* limit) {
    long long length = 0;
    std::unique_ptr<inet::Request> request = startGet(requestPath, length, limit);
    if (!request) {
        return false;
    }
    durable::ReplacementFile file(localFile);
    return receive(*request, length, file, check);
}

bool UpdateServerConnection::GetSmallFile(const std::string& requestPath, std::size_t maxBytes,
                                          std::string& body) {
    long long length = 0;
    std::unique_ptr<inet::Request> request = startGet(requestPath, length);
    if (!request) {
        return false;
    }
    body.assign(static_cast<std::size_t>(std::min<long long>(length, static_cast<long long>(maxBytes) + 1)),
                '\0');
    for (std::size_t done = 0; done < body.size();) {
        const long long n = request->Read(body.data() + done, body.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Sends a GET of `requestPath` and reads the body's announced `length`; null when there is no connection,
// the server cannot be reached, answers with status 400 or above, sends no usable Content-Length or one that
// `limit` (if any) does not allow.
std::unique_ptr<inet::Request> UpdateServerConnection::startGet(const std::string& requestPath,
                                                                long long& length, BodyLimit* limit) {
    if (!connectionHandle) {
        return nullptr;
    }
    auto request = std::make_unique<inet::Request>(*connectionHandle, "GET", requestPath, "HTTP/1.0");
    std::string lengthText;
    if (!request->IsOpen() || !request->Send() || request->StatusCode() >= 400 ||
        !request->QueryHeader("Content-Length", lengthText) || !parseLength(lengthText, length) ||
        (limit && !limit->Allows(length))) {
        return nullptr;
    }
    return request;
}

void UpdateServerConnection::Close() {
    connectionHandle.reset();
    internetHandle.reset();
}

} // namespace patchwatch
