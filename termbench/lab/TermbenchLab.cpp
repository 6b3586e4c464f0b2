/*
 * Starts the lab devices that play the routers, hops and proxy appliance of a test configuration.
 * Start builds SSH devices from the configured endpoints and Telnet devices from the session
 * settings, and passes each to add, which starts it, notes a line about it and keeps it. The first
 * one that fails stops the lab and ends Start with an error.
 */
#include "TermbenchLab.h"

#include <filesystem>

#include "TestConfig.h"
#include "shellpane/ShellpaneSettings.h"
#include "shellpane_lab/LabSshDevice.h"
#include "shellpane_lab/LabTelnetDevice.h"

using shellpane::lab::LabDevice;
using shellpane::lab::LabSshDevice;
using shellpane::lab::LabTelnetDevice;
using shellpane::lab::RouterProfile;

namespace {

struct Place {
    std::string host;
    int port = 0;
};

// "host:port"; a port of 0 when none is given (the device cannot start then).
Place placeOf(const std::string& endpoint) {
    // Splits at the last colon, so "::1:22" gives host "::1" and port 22.
    std::size_t colon = endpoint.rfind(':');
    if (colon == std::string::npos)
        return {endpoint, 0};
    return {endpoint.substr(0, colon), std::atoi(endpoint.c_str() + colon + 1)};
}

} // namespace

bool TermbenchLab::Start(const TestConfig& config, const shellpane::ShellpaneSettings& book,
                         const std::string& keyFolder, std::string& error) {
    Stop();
    lines.clear();
    struct SshRole {
        const char* what;
        std::string endpoint;
        const char* hostname;
        shellpane::Login login;
    };
    // The appliance keeps only the host of its configured endpoint; its SSH port is
    // kApplianceSshPort.
    const SshRole sshRoles[] = {
        {"Direct", config.directDevice, "R5", config.deviceLogin},
        {"Proxied", config.proxiedDevice, "r1", config.deviceLogin},
        {"Hop1", config.hop1, "hop1", config.deviceLogin},
        {"Hop2", config.hop2, "hop2", config.deviceLogin},
        {"ProxyAppliance", placeOf(config.proxyAppliance).host + ":" + std::to_string(kApplianceSshPort),
         "appliance", config.applianceLogin},
    };
    if (!keyFolder.empty())
        std::filesystem::create_directories(keyFolder);
    for (const SshRole& role : sshRoles) {
        Place place = placeOf(role.endpoint);
        auto device = std::make_unique<LabSshDevice>(
            place.host, place.port, RouterProfile::Named(role.hostname, place.host), role.login);
        // Has to be set before add, which starts the device. Each role has its own file, such as
        // Hop1.key.
        if (!keyFolder.empty())
            device->KeepHostKeyIn(keyFolder + "/" + role.what + ".key");
        if (!add(std::move(device), std::string(role.what) + " (SSH, " + role.hostname + ")", error))
            return false;
    }
    const std::pair<std::string, const char*> telnetRoles[] = {{"r1", "r1"}, {"", "r2"}};
    for (const auto& [name, hostname] : telnetRoles) {
        // The empty name asks for the default device. A name the settings do not know is skipped,
        // not treated as an error.
        std::optional<shellpane::Target> target = book.FindDevice(name);
        if (!target)
            continue;
        Place place = placeOf(target->first);
        std::string what = name.empty() ? "default device" : "device " + name;
        auto device = std::make_unique<LabTelnetDevice>(
            place.host, place.port, RouterProfile::Named(hostname, place.host), target->second);
        if (!add(std::move(device), what + " (Telnet, " + hostname + ")", error))
            return false;
    }
    return true;
}

bool TermbenchLab::add(std::unique_ptr<LabDevice> device, const std::string& what, std::string& error) {
    std::string why;
    // A port of 0 is refused before Start, leaving why empty, which selects the "it needs a port"
    // text.
    if (device->Port() == 0 || !device->Start(why)) {
        error = what + " cannot start at " + device->Endpoint() +
                (why.empty() ? ": it needs a port" : ": " + why);
        Stop();
        return false;
    }
    // Has to come before the move, which leaves device null.
    lines.push_back(what + " at " + device->Endpoint());
    devices.push_back(std::move(device));
    return true;
}

// Matches the endpoint text exactly. The lab still owns the device that is returned.
LabDevice* TermbenchLab::Find(const std::string& endpoint) const {
    for (const auto& device : devices)
        if (device->Endpoint() == endpoint)
            return device.get();
    return nullptr;
}
