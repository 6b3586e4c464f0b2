#pragma once

#include "Hop.h"

#include <cstdint>
#include <tuple>
#include <vector>

// OSPF path types; the values are the routing-table sub-type flags. External routes of an NSSA (type 7) rank
// with the external routes of their metric type.
enum class OspfType : uint8_t { Intra = 0, Inter = 1, External1 = 2, External2 = 3, Nssa1 = 4, Nssa2 = 5 };

// The best OSPF path to a destination and every first hop along it.
struct OspfPath {
    OspfType type = OspfType::Intra;
    // The metric the table shows.
    uint64_t cost = 0;
    // Breaks ties between external paths of equal type and metric: for type 2 the cost to the boundary router
    // (or the forwarding address).
    uint64_t tie = 0;
    // Breaks ties between external paths that are otherwise the same: 0 for an NSSA route its border router
    // translates, 1 for an external route of the whole domain, 2 for an NSSA route it does not translate.
    uint8_t lsaRank = 1;
    // The area the path runs through.
    uint32_t area = 0;
    // A border router's discard route for one of its area ranges (out of Null0, no hops).
    bool discard = false;
    // No hops: the destination is the router's own (its network, or the router itself).
    std::vector<Hop> hops;
};

// The rank of a path type: intra-area, inter-area, external type 1, external type 2.
inline int preferenceOf(OspfType type) {
    switch (type) {
    case OspfType::Intra:
        return 0;
    case OspfType::Inter:
        return 1;
    case OspfType::External1:
    case OspfType::Nssa1:
        return 2;
    case OspfType::External2:
    case OspfType::Nssa2:
        return 3;
    }
    return 4;
}

// Orders two paths to one destination: negative when a is the better one, 0 when they tie.
inline auto comparePaths(const OspfPath& a, const OspfPath& b) {
    return std::tuple(preferenceOf(a.type), a.cost, a.tie, a.lsaRank) <=>
           std::tuple(preferenceOf(b.type), b.cost, b.tie, b.lsaRank);
}
