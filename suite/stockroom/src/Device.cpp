/*
 * Answers OSPF questions about one device from its parsed configuration, scanning the lists afresh
 * on each call and caching nothing.
 */
#include "stockroom/Device.h"

#include <algorithm>

std::optional<uint32_t> Device::ospfArea(const Interface& itf) const {
    if (!ospfEnabled || !itf.isUp())
        return std::nullopt;
    // Configured order decides, not the narrowest wildcard, so sorting this list would change
    // areas.
    for (const OspfNetwork& n : ospfNetworks)
        if (n.covers(itf.address))
            return n.area;
    return std::nullopt;
}

const Interface* Device::findInterface(const std::string& name) const {
    for (const Interface& itf : interfaces)
        if (itf.name == name)
            return &itf;
    return nullptr;
}

bool Device::isPassive(const Interface& itf) const {
    // This test comes first, so a name in both sets counts as passive.
    if (passiveInterfaces.count(itf.name))
        return true;
    return passiveByDefault && !activeInterfaces.count(itf.name);
}

OspfAreaSettings Device::areaSettings(uint32_t area) const {
    auto it = ospfAreaSettings.find(area);
    return it == ospfAreaSettings.end() ? OspfAreaSettings{} : it->second;
}

IpAddress Device::ospfRouterId() const {
    if (ospfConfiguredRouterId)
        return *ospfConfiguredRouterId;
    IpAddress highestLoopback, highest;
    for (const Interface& itf : interfaces) {
        if (!itf.isUp())
            continue;
        highest = std::max(highest, itf.address);
        if (itf.isLoopback())
            highestLoopback = std::max(highestLoopback, itf.address);
    }
    return highestLoopback.value() ? highestLoopback : highest;
}
