/*
 * Builds a description of a session's route and turns it into text for display. Direct, Proxied
 * and Stepped each start from Named and add the route kind and the hops in connection order.
 * Describe reads the hops by position, so that order must match the route.
 */
#include "shellpane/SessionInfo.h"

namespace shellpane {
namespace {

// Takes only the address and the user; anything else the target carries stays out of SessionInfo
// and so out of the displayed text.
SessionHop hopOf(const Target& target) {
    return {target.first, target.second.first};
}

std::string userText(const std::string& user) {
    return user.empty() ? "(no user)" : "user " + user;
}

std::string routeTitle(RouteKind route) {
    switch (route) {
    case RouteKind::None:
        return "Route: none";
    case RouteKind::Direct:
        return "Route: direct";
    case RouteKind::Proxied:
        return "Route: through a proxy appliance";
    case RouteKind::Stepped:
        return "Route: through hops";
    }
    // Reached only by a value outside the enumerators handled above.
    return {};
}

} // namespace

SessionInfo SessionInfo::Named(const std::string& deviceName, unsigned option) {
    SessionInfo info;
    info.deviceName = deviceName;
    info.option = option;
    return info;
}

SessionInfo SessionInfo::Direct(const std::string& deviceName, unsigned option, const Target& target) {
    SessionInfo info = Named(deviceName, option);
    info.route = RouteKind::Direct;
    info.hops = {hopOf(target)};
    return info;
}

SessionInfo SessionInfo::Proxied(const std::string& deviceName, unsigned option, const Target& target,
                                 const ProxyEntry& proxy) {
    SessionInfo info = Named(deviceName, option);
    info.route = RouteKind::Proxied;
    // The proxy must come first: Describe labels hop 0 as the proxy and prints proxyValue beside
    // it.
    info.hops = {hopOf(proxy.first), hopOf(target)};
    info.proxyValue = proxy.second;
    return info;
}

SessionInfo SessionInfo::Stepped(const std::string& deviceName, unsigned option, const HopList& hops) {
    SessionInfo info = Named(deviceName, option);
    info.route = RouteKind::Stepped;
    for (const Target& hop : hops)
        info.hops.push_back(hopOf(hop));
    return info;
}

std::string SessionInfo::Caption() const {
    return "Session - " + (deviceName.empty() ? "(unnamed)" : deviceName);
}

std::vector<std::string> SessionInfo::Describe() const {
    std::vector<std::string> lines;
    lines.push_back("Device: " + (deviceName.empty() ? std::string("(unnamed)") : deviceName));
    lines.push_back("Option: " + std::to_string(option));
    lines.push_back(routeTitle(route));
    for (std::size_t i = 0; i < hops.size(); ++i) {
        std::string label;
        // Hops are numbered from 1 for the reader: the second hop of a stepped route, "sw1"
        // without a user, reads "  hop 2 sw1  (no user)".
        if (route == RouteKind::Proxied)
            label = i == 0 ? "proxy " : "device ";
        else if (route == RouteKind::Stepped)
            label = "hop " + std::to_string(i + 1) + " ";
        else
            label = "device ";
        std::string line = "  " + label + hops[i].address + "  " + userText(hops[i].user);
        if (route == RouteKind::Proxied && i == 0)
            line += "  value " + std::to_string(proxyValue);
        lines.push_back(line);
    }
    return lines;
}

} // namespace shellpane
