/*
 * Runs a loopback TCP server with one accepting thread and one thread per connection, which hands
 * the socket to the derived class's Serve. The lock guards the socket and thread lists and the
 * records that Serve's threads write and tests read. Stop ends the threads in a fixed order:
 * acceptor, connections, workers.
 */
#include "shellpane_lab/LabDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace shellpane::lab {

LabDevice::LabDevice(std::string addressArg, int portArg, RouterProfile profileArg, Login loginArg)
    : address(std::move(addressArg)), port(portArg), profile(std::move(profileArg)),
      login(std::move(loginArg)) {}

// Serve belongs to the derived class, so its threads must have ended before that part is
// destroyed; a repeated Stop returns at once.
LabDevice::~LabDevice() {
    Stop();
}

bool LabDevice::Start(std::string& error) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1 || address.rfind("127.", 0) != 0) {
        error = address + " is not a loopback address";
        return false;
    }
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener, 16) != 0) {
        error = "cannot listen on " + Endpoint() + ": " + std::strerror(errno);
        close(listener);
        listener = -1;
        return false;
    }
    // Port 0 lets the kernel choose, so the real port is read back before the acceptor starts.
    socklen_t length = sizeof where;
    getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
    port = ntohs(where.sin_port);
    acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

void LabDevice::Stop() {
    // The exchange lets only the first caller do the work, and the flag is never reset.
    if (stopping.exchange(true))
        return;
    // Once the acceptor is gone, no connection or worker can be added behind the steps below.
    if (acceptor.joinable())
        acceptor.join();
    if (listener >= 0)
        close(listener);
    DropConnections();
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The threads are joined outside the lock, since each needs it to finish serveAndForget.
        running.swap(workers);
    }
    for (std::thread& worker : running)
        worker.join();
}

void LabDevice::acceptLoop() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms limit bounds how long Stop waits for this loop.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Held until the worker is stored, so a quick connection cannot be erased before it is
        // listed.
        std::lock_guard<std::mutex> guard(lock);
        connections.push_back(fd);
        workers.emplace_back([this, fd] { serveAndForget(fd); });
    }
}

// Serve gets its own descriptor of the socket, so that the one kept here stays valid for
// DropConnections until Serve is done.
void LabDevice::serveAndForget(int fd) {
    Serve(dup(fd));
    std::lock_guard<std::mutex> guard(lock);
    // Erasing and closing under one lock keeps DropConnections from reaching a reused descriptor
    // number.
    std::erase(connections, fd);
    close(fd);
}

void LabDevice::DropConnections() {
    std::lock_guard<std::mutex> guard(lock);
    // Shutdown wakes blocked reads but leaves closing to the serving thread.
    for (int fd : connections)
        shutdown(fd, SHUT_RDWR);
}

bool LabDevice::CheckLogin(const std::string& user, const std::string& password) {
    bool ok = user == login.first && password == login.second;
    std::lock_guard<std::mutex> guard(lock);
    logins += ok;
    return ok;
}

void LabDevice::RecordTyped(std::string_view bytes) {
    std::lock_guard<std::mutex> guard(lock);
    typed += bytes;
}

void LabDevice::RecordSize(int cols, int rows) {
    std::lock_guard<std::mutex> guard(lock);
    size = {cols, rows};
}

std::string LabDevice::Received() const {
    std::lock_guard<std::mutex> guard(lock);
    return typed;
}

std::pair<int, int> LabDevice::TerminalSize() const {
    std::lock_guard<std::mutex> guard(lock);
    return size;
}

int LabDevice::Logins() const {
    std::lock_guard<std::mutex> guard(lock);
    return logins;
}

} // namespace shellpane::lab
