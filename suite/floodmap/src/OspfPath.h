#pragma once

#include "Hop.h"

#include <cstdint>
#include <vector>

// OSPF path types in their order of preference; the values are the routing-table sub-type flags.
enum class OspfType : uint8_t { Intra = 0, Inter = 1, External1 = 2, External2 = 3 };

// The best OSPF path to a destination and every first hop along it.
struct OspfPath {
    OspfType type = OspfType::Intra;
    // The metric the table shows.
    uint64_t cost = 0;
    // Breaks ties between paths of equal type and cost: for external type 2 the cost to the boundary router.
    uint64_t tie = 0;
    // The area the path runs through.
    uint32_t area = 0;
    // A border router's discard route for one of its area ranges (out of Null0, no hops).
    bool discard = false;
    // No hops: the destination is the router's own (its network, or the router itself).
    std::vector<Hop> hops;
};
