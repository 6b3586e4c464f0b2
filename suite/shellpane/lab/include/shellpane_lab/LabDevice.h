#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "shellpane/SessionArgs.h"
#include "shellpane_lab/RouterCli.h"

namespace shellpane::lab {

// A device of the lab network that sessions are tested against: it listens on a loopback address
// (127.0.0.0/8 only), serves each connection on a thread of its own with a router's command line and
// records what the sessions did. Stop (or the destructor) closes every connection and joins the threads.
class LabDevice {
public:
    virtual ~LabDevice();
    LabDevice(const LabDevice&) = delete;
    LabDevice& operator=(const LabDevice&) = delete;

    // Listens and starts accepting. False with `error` when the address is not a loopback one or the
    // port cannot be bound.
    bool Start(std::string& error);
    // Closes the listener and every connection and waits for their threads.
    void Stop();

    const std::string& Address() const { return address; }
    // The port listened on (the free one picked when 0 was asked for).
    int Port() const { return port; }
    // "address:port".
    std::string Endpoint() const { return address + ":" + std::to_string(port); }

    // Cuts every open connection at once, as a device that fails would.
    void DropConnections();
    // The bytes the sessions typed at the command line, in order.
    std::string Received() const;
    // The terminal size (columns, rows) the sessions asked for last; (0, 0) before any.
    std::pair<int, int> TerminalSize() const;
    // How many logins succeeded.
    int Logins() const;

protected:
    LabDevice(std::string address, int port, RouterProfile profile, Login login);

    // Serves one connection on its own thread; owns `fd` and closes it.
    virtual void Serve(int fd) = 0;

    bool Stopping() const { return stopping; }
    const RouterProfile& Profile() const { return profile; }
    bool CheckLogin(const std::string& user, const std::string& password);
    void RecordTyped(std::string_view bytes);
    void RecordSize(int cols, int rows);

private:
    void acceptLoop();
    void serveAndForget(int fd);

    std::string address;
    int port;
    RouterProfile profile;
    Login login;
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    mutable std::mutex lock;
    std::vector<std::thread> workers;
    std::vector<int> connections; // the sockets of open connections, for DropConnections
    std::string typed;
    std::pair<int, int> size{0, 0};
    int logins = 0;
};

} // namespace shellpane::lab
