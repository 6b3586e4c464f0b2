#pragma once

#include "stockroom/Interface.h"
#include "stockroom/OspfAreaSettings.h"
#include "stockroom/OspfNetwork.h"
#include "stockroom/OspfRange.h"
#include "stockroom/OspfRedistribution.h"
#include "stockroom/StaticRoute.h"

#include <map>
#include <optional>
#include <set>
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
    // The configured OSPF router id (`router-id`), when one is.
    std::optional<IpAddress> ospfConfiguredRouterId;
    // The areas configured as stub areas or NSSAs, and their options; every other area is a normal one.
    std::map<uint32_t, OspfAreaSettings> ospfAreaSettings;
    // Area ranges, in the order configured; the first that covers a network is its summary.
    std::vector<OspfRange> ospfRanges;
    // Summary costs by RFC 1583 (the smallest cost of the covered networks); false: the largest (RFC 2328).
    bool rfc1583Compatible = true;
    // External announcements of the OSPF process, when configured.
    std::optional<OspfRedistribution> redistributeStatic;
    std::optional<OspfRedistribution> redistributeConnected;
    std::optional<OspfRedistribution> defaultOriginate;
    // Passive interfaces: by default all (passive-interface default) or none, then the named exceptions.
    bool passiveByDefault = false;
    std::set<std::string> passiveInterfaces;
    std::set<std::string> activeInterfaces;

    // The area of the first network statement that covers an interface, or nullopt when OSPF does not run on
    // it.
    std::optional<uint32_t> ospfArea(const Interface& itf) const;
    // The settings of an area on this router (a normal area's when none are configured).
    OspfAreaSettings areaSettings(uint32_t area) const;
    // The OSPF router id: the configured one, else the highest address of an up loopback interface, else the
    // highest address of an up interface; 0.0.0.0 when there is none.
    IpAddress ospfRouterId() const;
    // True when OSPF announces the interface's network but forms no neighbourship over it.
    bool isPassive(const Interface& itf) const;
    // True when the router announces external routes into OSPF (an AS boundary router).
    bool redistributes() const { return redistributeStatic || redistributeConnected || defaultOriginate; }
    // The interface of this name, or nullptr.
    const Interface* findInterface(const std::string& name) const;
};
