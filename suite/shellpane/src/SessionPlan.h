#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Endpoint.h"
#include "shellpane/SessionArgs.h"

namespace shellpane {

struct ShellpaneSettings;

// The option values of a session window: what kind of session it opens.
constexpr unsigned kOptionTelnet = 0;
constexpr unsigned kOptionSsh = 2;
constexpr unsigned kOptionNoDevice = 5;

enum class Protocol { Telnet, Ssh };

// One login on the way: where, and with which user name and password.
struct Leg {
    Endpoint endpoint;
    Login login;
};

// How a session reaches its device: the SSH logins it passes through (first first), each carrying a
// forwarded channel to the next, then the device itself in the session's protocol.
struct SessionPlan {
    Protocol protocol = Protocol::Ssh;
    std::vector<Leg> via;
    Leg device;

    // The first address the session connects to.
    const Endpoint& First() const { return via.empty() ? device.endpoint : via.front().endpoint; }

    // A named device, looked up in the settings' device book.
    static std::optional<SessionPlan> Named(const std::string& deviceName, unsigned option,
                                            const ShellpaneSettings& settings, std::string& why);
    // Straight to `target`.
    static std::optional<SessionPlan> Direct(unsigned option, const Target& target, std::string& why);
    // Through an SSH login to the proxy appliance on the port the proxy entry names.
    static std::optional<SessionPlan> Proxied(unsigned option, const Target& target, const ProxyEntry& proxy,
                                              std::string& why);
    // Through the SSH logins of every hop but the last, which is the device.
    static std::optional<SessionPlan> Stepped(unsigned option, const HopList& hops, std::string& why);
};

} // namespace shellpane
