#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace support {

// An HTTP server on 127.0.0.1 and a free port, serving on its own thread while it lives.
// Register handlers on `http` before calling Start.
class LoopbackServer {
public:
    httplib::Server http;

    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds a free port and starts serving; returns the port.
    int Start() {
        port = http.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            throw std::runtime_error("cannot bind a loopback port");
        thread = std::thread([this] { http.listen_after_bind(); });
        // Stop only takes effect on a running server, so wait until it runs.
        while (!http.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port;
    }
    void Stop() {
        if (thread.joinable()) {
            http.stop();
            thread.join();
        }
    }
    int Port() const { return port; }

private:
    int port = 0;
    std::thread thread;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed), so connections are refused.
inline int RefusingPort() {
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(sock);
    return ntohs(address.sin_port);
}

} // namespace support
