#pragma once

#include <cstdint>

// An address range given by a network address and a mask.
struct IpPrefix {
    uint32_t address = 0;
    uint32_t mask = 0;

    // True when the address lies inside the range.
    bool contains(uint32_t ip) const { return (ip & mask) == (address & mask); }
};
