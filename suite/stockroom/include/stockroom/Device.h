#pragma once

#include "stockroom/Interface.h"
#include "stockroom/OspfNetwork.h"
#include "stockroom/StaticRoute.h"

#include <optional>
#include <string>
#include <vector>

// One device of a network model, as read from its saved configuration.
struct Device {
    // The device's unique name in the model: its hostname (see GlobalNetworkInfo::postProcess).
    std::string hostname;
    // The configuration file it was read from.
    std::string configPath;
    // The device this one is a context of, or nullptr.
    Device* parent = nullptr;
    std::vector<Interface> interfaces;
    std::vector<StaticRoute> staticRoutes;
    // True when an OSPF process is configured.
    bool ospfEnabled = false;
    std::vector<OspfNetwork> ospfNetworks;

    // The area of the first network statement that covers an interface, or nullopt when OSPF does not run on
    // it.
    std::optional<uint32_t> ospfArea(const Interface& itf) const;
    // The interface of this name, or nullptr.
    const Interface* findInterface(const std::string& name) const;
};
