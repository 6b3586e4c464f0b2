#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "shellpane/SessionArgs.h"

struct ssh_session_struct;
struct ssh_channel_struct;

namespace shellpane {

struct Endpoint;

// How an SSH login checks its peer: the known-hosts file (none: keys are asked about and not recorded),
// the time-out of each step, and who decides about the key of a host seen for the first time (true
// accepts it and records it in the file).
struct SshOptions {
    std::string knownHostsFile;
    int timeoutSeconds = 10;
    std::function<bool(const std::string& host, const std::string& fingerprint)> acceptNewHostKey;
};

// One SSH login on a leg of a route, over a socket already connected to that leg: the handshake, the
// host key check against the known-hosts file (a changed key is refused), the password login; then
// either forwarded channels to the next leg or the terminal channel to the device.
class SshLink {
public:
    SshLink();
    ~SshLink();
    SshLink(const SshLink&) = delete;
    SshLink& operator=(const SshLink&) = delete;

    // Logs in to `leg` over `fd` (the link owns it from now on). False with `error` saying why.
    bool Open(int fd, const Endpoint& leg, const Login& login, const SshOptions& options, std::string& error);
    // Opens a forwarded channel from this leg to `to` and returns a local socket that carries it; a
    // thread of the link moves the data until either side closes. From then on only that thread uses
    // this link's connection. -1 with `error` when the leg refuses.
    int Forward(const Endpoint& to, std::string& error);
    // Opens the terminal channel (an "xterm" of `cols` x `rows`) with a shell. Null with `error`.
    ssh_channel_struct* OpenShell(int cols, int rows, std::string& error);

private:
    bool checkHostKey(const SshOptions& options, std::string& error);
    void relay(ssh_channel_struct* channel, int local);

    ssh_session_struct* session = nullptr;
    std::string name; // the leg as "host:port", for messages
    std::atomic<bool> stopRelay{false};
    std::thread relayThread;
};

} // namespace shellpane
