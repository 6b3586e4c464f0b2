#pragma once

#include "topomason/IpAddress.h"

#include <cstdint>

// An OSPF network statement: interfaces whose address matches address under the wildcard join the area.
struct OspfNetwork {
    IpAddress address;
    uint32_t wildcard = 0;
    uint32_t area = 0;

    // True when an interface address falls under this statement.
    bool covers(IpAddress ip) const { return ((ip.value() ^ address.value()) & ~wildcard) == 0; }
};
