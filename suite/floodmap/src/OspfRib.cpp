/*
 * Settles which OSPF path is held for a key and answers the lookups that take more than a single
 * probe. The header's keepBetter calls keep for a key already present, and the lookups read what
 * survived. They return pointers into the maps, so a better path considered later overwrites the
 * one pointed to.
 */
#include "OspfRib.h"

#include "topomason/IpAddress.h"

#include <tuple>

void OspfRib::keep(OspfPath& held, OspfPath&& path) {
    // A held discard route stays without hops when another path ties with it.
    const auto order = comparePaths(path, held);
    if (order < 0)
        held = std::move(path);
    else if (order == 0 && !held.discard)
        mergeHops(held.hops, path.hops);
}

std::vector<size_t> OspfRib::routers() const {
    std::vector<size_t> out;
    // Keys sort by node, then area, so comparing with the last router is enough: (3,0), (3,1),
    // (5,0) give 3, 5.
    for (const auto& [key, path] : m_routers)
        if (out.empty() || out.back() != key.first)
            out.push_back(key.first);
    return out;
}

const OspfPath* OspfRib::routerPath(size_t node, uint32_t area) const {
    auto it = m_routers.find({node, area});
    return it == m_routers.end() ? nullptr : &it->second;
}

const OspfPath* OspfRib::routerPath(size_t node, bool rfc1583) const {
    auto first = m_routers.lower_bound({node, 0});
    auto last = m_routers.upper_bound({node, UINT32_MAX});
    bool nonBackboneIntra = false;
    for (auto it = first; it != last; ++it)
        nonBackboneIntra |= it->second.type == OspfType::Intra && it->first.second != 0;
    const OspfPath* best = nullptr;
    for (auto it = first; it != last; ++it) { // in area order, so `<=` takes the highest area of equal costs
        const OspfPath& path = it->second;
        const bool preferred =
            rfc1583 || !nonBackboneIntra || (path.type == OspfType::Intra && path.area != 0);
        if (preferred && (!best || path.cost <= best->cost))
            best = &path;
    }
    return best;
}

const OspfPath* OspfRib::internalRouteTo(uint32_t address, const uint32_t* area) const {
    // A longer network that is a discard route or fails the type or area test does not end the
    // search; the next shorter one is tried.
    for (int length = 32; length >= 0; --length) {
        const uint32_t mask = IpAddress::maskFromLength(length);
        const OspfPath* path = find((uint64_t(address & mask) << 32) | mask);
        if (path && !path->discard &&
            (area ? path->type == OspfType::Intra && path->area == *area
                  : path->type == OspfType::Intra || path->type == OspfType::Inter))
            return path;
    }
    return nullptr;
}
