#pragma once

#include "Hop.h"

#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <vector>

// OSPF path types in their order of preference; the values are the routing-table sub-type flags.
enum class OspfType : uint8_t { Intra = 0, Inter = 1, External1 = 2, External2 = 3 };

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

// One router's OSPF routes: per destination the best path by type, then cost, then tie; paths that tie
// entirely are kept together as equal-cost hops.
class OspfRib {
public:
    using Paths = std::unordered_map<OspfDest, OspfPath, OspfDestHash>;

    // Keeps the path when it beats the one held for dest, merges its hops when it ties.
    void consider(const OspfDest& dest, OspfPath path) {
        auto it = m_paths.find(dest);
        if (it == m_paths.end()) {
            m_paths.emplace(dest, std::move(path));
            return;
        }
        OspfPath& held = it->second;
        const auto order =
            std::tie(path.type, path.cost, path.tie) <=> std::tie(held.type, held.cost, held.tie);
        if (order < 0)
            held = std::move(path);
        else if (order == 0 && !held.discard)
            mergeHops(held.hops, path.hops);
    }
    // Makes room for n destinations at once.
    void reserve(size_t n) { m_paths.reserve(n); }
    // The path held for dest, or nullptr.
    const OspfPath* find(const OspfDest& dest) const {
        auto it = m_paths.find(dest);
        return it == m_paths.end() ? nullptr : &it->second;
    }
    // Every destination and its path, in no particular order.
    const Paths& paths() const { return m_paths; }

private:
    Paths m_paths;
};
