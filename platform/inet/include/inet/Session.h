#pragma once

#include <string>

namespace inet {

// An HTTP client instance: the agent name sent with every request and the system proxy settings
// (the usual http_proxy / no_proxy environment). Creating one never fails once the transfer library
// has started; IsOpen() tells whether it did.
class Session {
public:
    // Starts the transfer library at need; `agent` becomes the User-Agent of every request.
    explicit Session(std::string agent);

    // True when the session can make connections.
    bool IsOpen() const { return open; }
    // The agent name given at construction.
    const std::string& Agent() const { return agent; }

private:
    std::string agent;
    bool open = false;
};

} // namespace inet
