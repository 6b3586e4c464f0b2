#pragma once

#include "topomason/IpAddress.h"

#include <cstdint>
#include <string>

// A configured static route: to a prefix through a next-hop address, an interface, or both.
struct StaticRoute {
    IpAddress prefix;
    uint32_t mask = 0;
    // The next-hop address; 0.0.0.0 when the route names only an interface.
    IpAddress nextHop;
    // The outgoing interface; empty when the route names only a next-hop address.
    std::string interfaceName;
    // The administrative distance; 1 unless configured.
    uint16_t distance = 1;
};
