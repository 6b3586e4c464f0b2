#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace support {

// A SOCKS5 proxy on 127.0.0.1 and a free port for one client at a time: user name / password
// authentication (RFC 1929) with the given credentials, CONNECT to an IPv4 address, then a byte relay.
// It counts the connections it relayed.
class Socks5Proxy {
public:
    Socks5Proxy(std::string userArg, std::string passwordArg)
        : user(std::move(userArg)), password(std::move(passwordArg)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    ~Socks5Proxy() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    Socks5Proxy(const Socks5Proxy&) = delete;
    Socks5Proxy& operator=(const Socks5Proxy&) = delete;

    int Port() const { return port; }
    int Relayed() const { return relayed; }

private:
    void serve() {
        while (!stopping) {
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            handle(client);
            ::close(client);
        }
    }

    static bool readExact(int fd, void* buffer, std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (std::size_t done = 0; done < size;) {
            ssize_t got = ::recv(fd, bytes + done, size - done, 0);
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }
    static std::string readField(int fd) {
        unsigned char length = 0;
        std::string text;
        if (readExact(fd, &length, 1)) {
            text.resize(length);
            if (!readExact(fd, text.data(), length))
                text.clear();
        }
        return text;
    }

    void handle(int client) {
        unsigned char greeting[2];
        if (!readExact(client, greeting, 2) || greeting[0] != 5)
            return;
        std::vector<unsigned char> methods(greeting[1]);
        if (!readExact(client, methods.data(), methods.size()))
            return;
        const unsigned char choose[2] = {5, 2}; // user name / password
        ::send(client, choose, 2, MSG_NOSIGNAL);
        unsigned char version = 0;
        if (!readExact(client, &version, 1) || version != 1)
            return;
        std::string gotUser = readField(client), gotPassword = readField(client);
        bool accepted = gotUser == user && gotPassword == password;
        const unsigned char status[2] = {1, static_cast<unsigned char>(accepted ? 0 : 1)};
        ::send(client, status, 2, MSG_NOSIGNAL);
        if (!accepted)
            return;
        unsigned char request[10];
        if (!readExact(client, request, 10) || request[1] != 1 || request[3] != 1)
            return; // CONNECT to an IPv4 address only
        sockaddr_in target{};
        target.sin_family = AF_INET;
        std::memcpy(&target.sin_addr, request + 4, 4);
        std::memcpy(&target.sin_port, request + 8, 2);
        int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        bool connected = ::connect(upstream, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
        const unsigned char reply[10] = {
            5, static_cast<unsigned char>(connected ? 0 : 5), 0, 1, 0, 0, 0, 0, 0, 0};
        ::send(client, reply, 10, MSG_NOSIGNAL);
        if (connected) {
            ++relayed;
            relay(client, upstream);
        }
        ::close(upstream);
    }

    static void relay(int a, int b) {
        pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        char buffer[16384];
        while (::poll(fds, 2, 5000) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                ssize_t got = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (got <= 0 ||
                    ::send(fds[1 - i].fd, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL) != got)
                    return;
            }
        }
    }

    std::string user, password;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> relayed{0};
    std::thread thread;
};

} // namespace support
