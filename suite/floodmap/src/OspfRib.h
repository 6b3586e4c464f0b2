#pragma once

#include "OspfDest.h"
#include "OspfPath.h"

#include <tuple>
#include <unordered_map>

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
