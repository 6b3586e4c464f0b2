/*
 * Turns an endpoint into a connected, blocking TCP socket, or into -1 and a sentence saying why.
 * ConnectTcp resolves the host, starts a non-blocking connect and leaves the wait to
 * finishConnect, which polls in short slices so that it can watch both the deadline and `stop`.
 * Once the socket is open, each exit either hands it to the caller or closes it.
 */
#include "TcpConnect.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "Endpoint.h"

namespace shellpane {
namespace {

// Longest single wait in milliseconds; a cancel is noticed after about one slice at the latest.
constexpr int kSliceMs = 50;

bool resolve(const Endpoint& to, sockaddr_storage& address, socklen_t& length, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string port = std::to_string(to.port);
    if (int rc = getaddrinfo(to.host.c_str(), port.c_str(), &hints, &found); rc != 0 || !found) {
        error = "Unknown host " + to.host + ": " + gai_strerror(rc) + ".";
        return false;
    }
    // The first address found is copied out, because freeaddrinfo releases the list it lives in.
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    length = found->ai_addrlen;
    freeaddrinfo(found);
    return true;
}

std::string failure(const Endpoint& to, int fault) {
    if (fault == ECONNREFUSED)
        return "Connection refused by " + to.Text() + ".";
    return "Cannot connect to " + to.Text() + ": " + std::strerror(fault) + ".";
}

// Waits for the pending connect; false with `error` when it failed, timed out or was cancelled.
bool finishConnect(int fd, const Endpoint& to, int timeoutSeconds, const std::atomic<bool>& stop,
                   std::string& error) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!stop) {
        pollfd waiting{fd, POLLOUT, 0};
        int ready = poll(&waiting, 1, kSliceMs);
        if (ready > 0) {
            int fault = 0;
            socklen_t size = sizeof fault;
            // A writable socket only means that the attempt has ended; SO_ERROR tells whether it
            // succeeded.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &fault, &size);
            if (fault == 0)
                return true;
            error = failure(to, fault);
            return false;
        }
        // Checked after a slice without an event, so a timeout of 0 still allows one wait of up to
        // 50 ms.
        if (std::chrono::steady_clock::now() >= deadline) {
            error = "No answer from " + to.Text() + " within " + std::to_string(timeoutSeconds) + " s.";
            return false;
        }
    }
    error = "The connection was cancelled.";
    return false;
}

} // namespace

int ConnectTcp(const Endpoint& to, int timeoutSeconds, const std::atomic<bool>& stop, std::string& error) {
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!resolve(to, address, length, error))
        return -1;
    int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::string("Cannot open a socket: ") + std::strerror(errno) + ".";
        return -1;
    }
    // EINPROGRESS is the normal start of a non-blocking connect; other errors are final.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
        error = failure(to, errno);
        close(fd);
        return -1;
    }
    if (!finishConnect(fd, to, timeoutSeconds, stop, error)) {
        close(fd);
        return -1;
    }
    // Back to blocking mode: a loop such as sendRaw in TelnetShell.cpp, which takes a failed send
    // as a lost connection, would otherwise stop at a full send buffer.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace shellpane
