#pragma once

#include <cstddef>
#include <cstdint>

// What an OSPF path leads to: a network (its prefix key, destination << 32 | mask) or a router (its node).
struct OspfDest {
    bool router = false;
    uint64_t id = 0;
    friend bool operator==(const OspfDest&, const OspfDest&) = default;
};
