#pragma once

#include "topomason/IpAddress.h"

#include <cstdint>

// An OSPF area range of a border router: the networks of the area inside the prefix are announced to the
// other areas as one summary.
struct OspfRange {
    uint32_t area = 0;
    IpAddress prefix;
    uint32_t mask = 0;

    // True when the network address/mask lies inside the range.
    bool covers(uint32_t address, uint32_t networkMask) const {
        return networkMask >= mask && (address & mask) == prefix.value();
    }
};
