#pragma once

#include "OspfDest.h"
#include "OspfPath.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// One router's OSPF routes: per network the best path (see comparePaths), paths that tie entirely kept
// together as equal-cost hops; per boundary router one best path for each area it is reached through.
class OspfRib {
public:
    using Networks = std::unordered_map<uint64_t, OspfPath>;

    // Keeps the path to a network (its prefix key) when it beats the one held, merges its hops when it ties.
    void consider(uint64_t network, OspfPath path) { keepBetter(m_networks, network, std::move(path)); }
    // The same for the path to a router through the path's area.
    void considerRouter(size_t node, OspfPath path) {
        keepBetter(m_routers, std::pair{node, path.area}, std::move(path));
    }
    // Makes room for n networks at once.
    void reserve(size_t n) { m_networks.reserve(n); }

    // The path held for a network, or nullptr.
    const OspfPath* find(uint64_t network) const {
        auto it = m_networks.find(network);
        return it == m_networks.end() ? nullptr : &it->second;
    }
    // Every network and its path, in no particular order.
    const Networks& networks() const { return m_networks; }
    // The routers a path is held for, in node order.
    std::vector<size_t> routers() const;
    // The path to a router through one area, or nullptr.
    const OspfPath* routerPath(size_t node, uint32_t area) const;
    // The path external routes take to a boundary router: within each area the intra-area path before the
    // inter-area one; then, with rfc1583, the cheapest of the areas' paths, else the cheapest intra-area
    // path through an area other than the backbone when there is one, else the cheapest path; of equal costs
    // the one of the highest area. nullptr when the router is not reached.
    const OspfPath* routerPath(size_t node, bool rfc1583) const;
    // The path of the longest network that holds address among the intra-area paths through area, or among
    // every intra-area and inter-area path when area is nullptr; nullptr when none holds it.
    const OspfPath* internalRouteTo(uint32_t address, const uint32_t* area) const;

private:
    template <typename Paths, typename Key>
    static void keepBetter(Paths& paths, const Key& key, OspfPath&& path) {
        auto [it, fresh] = paths.try_emplace(key, std::move(path)); // path is left alone when not fresh
        if (!fresh)
            keep(it->second, std::move(path));
    }
    static void keep(OspfPath& held, OspfPath&& path);

    Networks m_networks;
    std::map<std::pair<size_t, uint32_t>, OspfPath> m_routers;
};
