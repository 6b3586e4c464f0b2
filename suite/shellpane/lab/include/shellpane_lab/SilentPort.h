#pragma once

#include <string>

namespace shellpane::lab {

// A port on 127.0.0.1 that takes connections and never says a word: the kernel completes the
// handshake, nobody answers. A session to it waits until its time-out.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    // "127.0.0.1:port".
    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(port); }

private:
    int fd;
    int port = 0;
};

} // namespace shellpane::lab
