#pragma once

#include "stockroom/Device.h"
#include "stockroom/Subnet.h"

#include <memory>
#include <string>
#include <vector>

// A network model: its devices and the subnets between them.
class GlobalNetworkInfo {
public:
    // An empty model.
    GlobalNetworkInfo() = default;
    virtual ~GlobalNetworkInfo() = default;
    GlobalNetworkInfo(const GlobalNetworkInfo&) = delete;
    GlobalNetworkInfo& operator=(const GlobalNetworkInfo&) = delete;

    // Adds an empty device and returns it; it stays the model's and keeps its address.
    Device& addDevice();
    // The devices in the order they were added.
    const std::vector<std::unique_ptr<Device>>& devices() const { return m_devices; }

    // The subnets, ordered by address and mask (see NetInfoGen4Subnets).
    const std::vector<Subnet>& subnets() const { return m_subnets; }
    // Replaces the subnets.
    void setSubnets(std::vector<Subnet> subnets) { m_subnets = std::move(subnets); }

    // Finishes the model after parsing: a device without a hostname is named after its configuration file;
    // with uniqueNames, a name seen before gets the suffix "-2", "-3", ... so every router key is unique.
    void postProcess(bool uniqueNames);

private:
    std::vector<std::unique_ptr<Device>> m_devices;
    std::vector<Subnet> m_subnets;
};
