/*
 * Turns what a session window is given (a device name, an address, a proxy entry or a hop list)
 * into a SessionPlan, without opening any connection. Each public method has the option translated
 * into a protocol and the addresses parsed into legs. Direct is the common base: Proxied and
 * Stepped let it fill in the device and then append SSH logins to `via`. The first step that fails
 * ends the work with an empty result and its message in `why`.
 */
#include "SessionPlan.h"

#include "shellpane/ShellpaneSettings.h"

namespace shellpane {
namespace {

constexpr int kSshPort = 22;
constexpr int kTelnetPort = 23;

// The protocol an option selects; empty with `why` for an option that opens no session.
std::optional<Protocol> protocolOf(unsigned option, std::string& why) {
    if (option == kOptionSsh)
        return Protocol::Ssh;
    if (option == kOptionTelnet)
        return Protocol::Telnet;
    if (option == kOptionNoDevice)
        why = "No device: this window opens no connection.";
    else
        why = "Option " + std::to_string(option) + " opens no session (0 is Telnet, 2 is SSH, 5 no device).";
    return std::nullopt;
}

// The default port applies when the address names none, so the caller decides it by what runs on
// that leg.
std::optional<Leg> legOf(const Target& target, int defaultPort, std::string& why) {
    std::optional<Endpoint> endpoint = Endpoint::Parse(target.first, defaultPort);
    if (!endpoint) {
        why = "\"" + target.first + "\" is not an address (host or host:port).";
        return std::nullopt;
    }
    return Leg{*endpoint, target.second};
}

std::optional<SessionPlan> planTo(Protocol protocol, const Target& device, std::string& why) {
    // An address without a port, such as "router1", becomes port 22 for SSH and port 23 for
    // Telnet.
    std::optional<Leg> leg = legOf(device, protocol == Protocol::Ssh ? kSshPort : kTelnetPort, why);
    if (!leg)
        return std::nullopt;
    return SessionPlan{protocol, {}, *leg};
}

} // namespace

std::optional<SessionPlan> SessionPlan::Named(const std::string& deviceName, unsigned option,
                                              const ShellpaneSettings& settings, std::string& why) {
    // The option is judged before the device book is opened, so kOptionNoDevice gets its own
    // message even when the device name is unknown.
    std::optional<Protocol> protocol = protocolOf(option, why);
    if (!protocol)
        return std::nullopt;
    std::optional<Target> device = settings.FindDevice(deviceName);
    if (!device) {
        // Built only for the message, and has to match the section name that FindDevice looks up.
        std::string section = deviceName.empty() ? "[DefaultDevice]" : "[Device " + deviceName + "]";
        why = "No address is known for " +
              (deviceName.empty() ? "the default device" : "device " + deviceName) + ": the device book " +
              (settings.file.empty() ? "is not set" : settings.file + " has no " + section) + ".";
        return std::nullopt;
    }
    return planTo(*protocol, *device, why);
}

std::optional<SessionPlan> SessionPlan::Direct(unsigned option, const Target& target, std::string& why) {
    std::optional<Protocol> protocol = protocolOf(option, why);
    return protocol ? planTo(*protocol, target, why) : std::nullopt;
}

std::optional<SessionPlan> SessionPlan::Proxied(unsigned option, const Target& target,
                                                const ProxyEntry& proxy, std::string& why) {
    std::optional<SessionPlan> plan = Direct(option, target, why);
    if (!plan)
        return std::nullopt;
    std::optional<Endpoint> host = Endpoint::Parse(proxy.first.first, kSshPort);
    // The proxy's port is a separate number that Parse does not see, so its range is checked here.
    if (!host || proxy.second < 1 || proxy.second > 65535) {
        why = "The proxy appliance \"" + proxy.first.first + "\" with port " + std::to_string(proxy.second) +
              " is not an address.";
        return std::nullopt;
    }
    // Only the host is kept from the parsed address: "gw:2222" with a proxy port of 8022 is
    // reached on 8022.
    plan->via.push_back({{host->host, proxy.second}, proxy.first.second});
    return plan;
}

std::optional<SessionPlan> SessionPlan::Stepped(unsigned option, const HopList& hops, std::string& why) {
    if (hops.empty()) {
        why = "The hop list is empty: it names no device.";
        return std::nullopt;
    }
    std::optional<SessionPlan> plan = Direct(option, hops.back(), why);
    // Hops A, B, C give `via` = {A, B} and the device C. Intermediate hops default to port 22 even
    // when the device itself is reached by Telnet. If Direct failed, the loop is skipped and its
    // `why` stands.
    for (std::size_t i = 0; plan && i + 1 < hops.size(); ++i) {
        std::optional<Leg> leg = legOf(hops[i], kSshPort, why);
        if (!leg)
            return std::nullopt;
        plan->via.push_back(*leg);
    }
    return plan;
}

} // namespace shellpane
