/*
 * Grows the model and settles device names in insertion order, so an earlier device has first
 * claim to a name.
 */
#include "stockroom/GlobalNetworkInfo.h"

#include <filesystem>
#include <set>

Device& GlobalNetworkInfo::addDevice() {
    m_devices.push_back(std::make_unique<Device>());
    return *m_devices.back();
}

void GlobalNetworkInfo::postProcess(bool uniqueNames) {
    std::set<std::string> taken;
    for (auto& device : m_devices) {
        if (device->hostname.empty())
            device->hostname = std::filesystem::path(device->configPath).stem().string();
        if (uniqueNames && taken.count(device->hostname)) {
            int n = 2;
            // Suffixed names are checked too: with "R1" and "R1-2" taken, another "R1" becomes
            // "R1-3".
            while (taken.count(device->hostname + "-" + std::to_string(n)))
                ++n;
            device->hostname += "-" + std::to_string(n);
        }
        taken.insert(device->hostname);
    }
}
