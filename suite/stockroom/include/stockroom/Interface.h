#pragma once

#include "topomason/IpAddress.h"

#include <cstdint>
#include <string>

// One interface of a device as configured.
struct Interface {
    std::string name;
    IpAddress address;
    uint32_t mask = 0;
    bool hasAddress = false;
    bool shutdown = false;
    // The configured OSPF cost; 0 when none is configured.
    uint32_t ospfCost = 0;

    // True when the interface carries traffic: it has an address and is not shut down.
    bool isUp() const { return hasAddress && !shutdown; }
    // True for a loopback interface (its name starts with "Loopback"): OSPF announces it as a host route
    // whatever its mask, and it has no neighbours.
    bool isLoopback() const;
    // The configured OSPF cost, else the default of the interface kind: 64 for Serial, 10 for (10 Mb/s)
    // Ethernet, 1 for the rest (FastEthernet, GigabitEthernet, Loopback, ...).
    uint32_t effectiveOspfCost() const;
};
