#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// What an OSPF path leads to: a network (its prefix key, destination << 32 | mask) or a router (its node).
struct OspfDest {
    bool router = false;
    uint64_t id = 0;
    friend bool operator==(const OspfDest&, const OspfDest&) = default;
};

// Hashes a destination for OspfRib.
struct OspfDestHash {
    size_t operator()(const OspfDest& d) const {
        return std::hash<uint64_t>()(d.id ^ (uint64_t(d.router) << 63));
    }
};
