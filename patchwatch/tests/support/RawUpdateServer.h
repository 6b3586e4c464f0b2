/*
 * Runs a small HTTP server on its own thread from construction to destruction. The thread takes
 * one connection at a time: it reads the request headers, notes them, picks a canned reply or a
 * file, sends it and closes. Tests set replies and read the noted requests from their own thread,
 * so those containers are shared under one mutex.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A loopback HTTP server with byte-exact replies, on a free port of 127.0.0.1. It serves the files of
// a folder (200 with Content-Length, or a 404 page with Content-Length) unless a canned raw reply is
// set for the request path. Every connection gets one reply and is then closed.
class RawUpdateServer {
public:
    explicit RawUpdateServer(std::string rootArg) : root(std::move(rootArg)) {
        // Loopback requests never go through a proxy that the environment may name.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Zeroed, so the port is 0 and the system picks a free one at bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Asks which port was picked. It is stored before the constructor returns, so Address is
        // valid from the start.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 64);
        // Started last, once the socket is listening. A client that connects before the loop runs
        // waits in the socket's queue.
        thread = std::thread([this] { serve(); });
    }
    ~RawUpdateServer() {
        // The loop sees the flag after at most one 50 ms wait or the reply in progress. The socket
        // is closed after the join because the thread still uses it until then.
        stopping = true;
        thread.join();
        ::close(listener);
    }

    // "127.0.0.1:<port>", the form of a www_server value.
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }
    // Answers `path` with exactly these bytes.
    void SetReply(const std::string& path, const std::string& raw) {
        std::lock_guard lock(mutex);
        replies[path] = raw;
    }
    // The request lines received, in order ("GET /Updates/sp_dirs.ini HTTP/1.0").
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(mutex);
        return requestLines;
    }
    // The full header blocks received, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    // A plain 200 reply with a Content-Length header.
    static std::string Ok(const std::string& body) {
        return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

private:
    void serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            // The timeout lets the loop look at stopping again when no client comes; accept alone
            // could block forever. Errors are treated like a timeout.
            if (::poll(&waiting, 1, 50) <= 0) {
                continue;
            }
            int client = ::accept(listener, nullptr, nullptr);
            if (client >= 0) {
                answer(client);
                ::close(client);
            }
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[4096];
        // The headers may arrive in several pieces, so reading goes on until the blank line that
        // ends them. A client that leaves earlier gets no reply and is not recorded.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string line = request.substr(0, request.find("\r\n"));
        // The path lies between the first and the last space. In "GET /Updates/sp_dirs.ini
        // HTTP/1.0" these are at 3 and 24, which gives 24 - 3 - 1 = 20 characters from position 4.
        std::string path = decode(line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1));
        std::string reply;
        {
            // The lock covers the bookkeeping and the lookup but not the file reading or sending,
            // so a slow client does not hold up the test's calls.
            std::lock_guard lock(mutex);
            requestLines.push_back(line);
            requests.push_back(request.substr(0, request.find("\r\n\r\n")));
            auto canned = replies.find(path);
            if (canned != replies.end()) {
                reply = canned->second;
            }
        }
        // An empty canned reply counts as none, and the folder is used.
        if (reply.empty()) {
            reply = fileReply(path);
        }
        sendAll(client, reply);
        ::shutdown(client, SHUT_WR);
        // Reads until the client closes its side. Closing a socket with unread data can reset the
        // connection and cost the client the end of the reply.
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }

    std::string fileReply(const std::string& path) const {
        std::ifstream in(root + path, std::ios::binary);
        // The path is appended to root as it is, so one with ".." in it gets the 404 page, as does
        // a file that cannot be opened.
        if (path.find("..") != std::string::npos || !in) {
            const std::string page = "<html><body><h1>404 Not Found</h1></body></html>";
            return "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                   std::to_string(page.size()) + "\r\n\r\n" + page;
        }
        std::ostringstream body;
        body << in.rdbuf();
        return Ok(body.str());
    }

    static std::string decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Turns "%20" into a space. A percent sign with fewer than two characters after it is
            // copied unchanged, and so is a plus sign.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static void sendAll(int client, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // send may take just part of the bytes, so the loop goes on from done. MSG_NOSIGNAL
            // turns a connection closed by the client into an error result instead of a signal
            // that would end the test program.
            ssize_t n = ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }

    std::string root;
    int listener = -1;
    int port = 0;
    // Atomic because the destructor sets it on one thread while the loop reads it on another,
    // outside the mutex.
    std::atomic<bool> stopping{false};
    std::thread thread;
    mutable std::mutex mutex;
    // Keyed by the decoded path, so SetReply takes a path without percent escapes.
    std::map<std::string, std::string> replies;
    std::vector<std::string> requestLines;
    std::vector<std::string> requests;
};

} // namespace testsupport
