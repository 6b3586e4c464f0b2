#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shellpane_lab/LabDevice.h"

struct TestConfig;
namespace shellpane {
struct ShellpaneSettings;
}

// The loopback devices behind Termbench's test configuration and Shellpane's device book, for the demo,
// the tests and ./run termbench: SSH devices at Direct ("R5"), Proxied ("r1"), Hop1 ("hop1") and Hop2
// ("hop2") with the device login, the proxy appliance at ProxyAppliance on its SSH port with the
// appliance login, and Telnet devices for the book's "r1" and its default device ("r2"). Every address
// must be a loopback one with its port.
class TermbenchLab {
public:
    // Starts every device; `keyFolder` keeps the SSH host keys across starts (empty: fresh keys). False
    // with `error` naming the device that cannot start; the ones started are stopped again.
    bool Start(const TestConfig& config, const shellpane::ShellpaneSettings& book,
               const std::string& keyFolder, std::string& error);
    // Stops every device.
    void Stop() { devices.clear(); }

    // One line per device: what it is and where it listens.
    const std::vector<std::string>& Describe() const { return lines; }
    // The device listening at `endpoint` ("host:port"), null when none.
    shellpane::lab::LabDevice* Find(const std::string& endpoint) const;

private:
    bool add(std::unique_ptr<shellpane::lab::LabDevice> device, const std::string& what, std::string& error);

    std::vector<std::unique_ptr<shellpane::lab::LabDevice>> devices;
    std::vector<std::string> lines;
};
