#pragma once

#include <string>
#include <vector>

#include "shellpane/SessionArgs.h"

// The value of the proxy entry the ApplianceProxy test passes: the proxy appliance's SSH port.
constexpr int kApplianceSshPort = 10880;

// The test devices and logins that the Test menu opens sessions with, read from the test configuration
// file "termbench.ini". Nothing of them is built into the program.
struct TestConfig {
    std::string directDevice;        // [Devices] Direct
    std::string proxiedDevice;       // [Devices] Proxied
    std::string proxyAppliance;      // [Devices] ProxyAppliance
    std::string hop1;                // [Devices] Hop1
    std::string hop2;                // [Devices] Hop2
    std::string accountingDevice;    // [Devices] Accounting
    shellpane::Login deviceLogin;    // [DeviceLogin] User, Password
    shellpane::Login applianceLogin; // [ApplianceLogin] User, Password

    // Reads `path`. False, with `error` naming the file and the first missing or malformed key, when the
    // file cannot be read, a key is missing, a device is not an IPv4 address (with an optional ":port") or a
    // user name is empty. Error texts never carry a password.
    bool Load(const std::string& path, std::string& error);

    // Where the file is looked for, in order: beside the program, in the user's configuration folder, then
    // the sample an installation keeps in share/termbench/ beside the program's bin/ folder.
    static std::vector<std::string> SearchPaths(const std::string& programFolder,
                                                const std::string& userConfigFolder);
    // The first of `paths` that is a readable file; empty when there is none.
    static std::string Locate(const std::vector<std::string>& paths);
};
