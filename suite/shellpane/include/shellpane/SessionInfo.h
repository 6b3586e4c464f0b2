#pragma once

#include <string>
#include <vector>

#include "shellpane/SessionArgs.h"

namespace shellpane {

// How a session reaches its device.
enum class RouteKind {
    None,    // only a device name: the session has no route yet
    Direct,  // straight to the device
    Proxied, // through a proxy appliance
    Stepped, // through a chain of hops
};

// One leg of a route as a session keeps it: the address and the user name. The password is not kept.
struct SessionHop {
    std::string address;
    std::string user;

    bool operator==(const SessionHop&) const = default;
};

// What a session window was opened for, without any password: the description it shows.
struct SessionInfo {
    std::string deviceName;
    unsigned option = 0;
    RouteKind route = RouteKind::None;
    // Direct: the device. Proxied: the appliance, then the device. Stepped: every hop, first hop first.
    std::vector<SessionHop> hops;
    // The proxy entry's value (proxied sessions only).
    int proxyValue = 0;

    // A session for a named device with no route.
    static SessionInfo Named(const std::string& deviceName, unsigned option);
    // A session straight to `target`.
    static SessionInfo Direct(const std::string& deviceName, unsigned option, const Target& target);
    // A session to `target` through the proxy appliance of `proxy`.
    static SessionInfo Proxied(const std::string& deviceName, unsigned option, const Target& target,
                               const ProxyEntry& proxy);
    // A session through `hops`, first hop first.
    static SessionInfo Stepped(const std::string& deviceName, unsigned option, const HopList& hops);

    // The window caption: "Session - <device>", or "Session - (unnamed)" for an empty device name.
    std::string Caption() const;
    // The lines the session window shows: device, option, route with addresses and user names.
    std::vector<std::string> Describe() const;
};

} // namespace shellpane
