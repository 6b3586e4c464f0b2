/*
 * Holds routes sorted by prefix key, with only the best ones of each prefix. settle brings routes
 * collected in any order into that form; offer then puts further routes in without disturbing it.
 * Both find and offer locate a prefix by binary search, so they need settle to have run first.
 */
#include "RouteSet.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

bool sameRoute(const RoutingTableEntry& a, const RoutingTableEntry& b) {
    return a.nextHopIp == b.nextHopIp && a.interfaceName == b.interfaceName;
}

// Negative when a is the better route of a prefix, 0 when they tie.
auto compareRoutes(const RoutingTableEntry& a, const RoutingTableEntry& b) {
    // Distance decides before metric: distance 1 with metric 50 beats distance 110 with metric 2.
    return std::tie(a.adminDist, a.metric) <=> std::tie(b.adminDist, b.metric);
}

} // namespace

void RouteSet::settle() {
    // Sorting keys and places, then moving each route once, is cheaper than sorting the routes themselves.
    std::vector<std::pair<uint64_t, uint32_t>> places(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        places[i] = {keyOf(m_entries[i]), uint32_t(i)};
    std::sort(places.begin(), places.end()); // the place breaks ties, so routes of one key keep their order
    std::vector<RoutingTableEntry> sorted;
    sorted.reserve(m_entries.size());
    for (const auto& [key, place] : places)
        sorted.push_back(std::move(m_entries[place]));
    m_entries.swap(sorted);
    // Compacts in place: out never passes i, so no unread route is overwritten.
    size_t out = 0;
    for (size_t i = 0; i < m_entries.size();) {
        const uint64_t key = keyOf(m_entries[i]);
        const size_t first = out; // the routes kept for this key are [first, out)
        for (; i < m_entries.size() && keyOf(m_entries[i]) == key; ++i) {
            RoutingTableEntry& e = m_entries[i];
            if (out > first) {
                // The routes kept for a key all tie, so comparing with the first stands for all of
                // them.
                const auto order = compareRoutes(e, m_entries[first]);
                if (order > 0 ||
                    (order == 0 && std::any_of(m_entries.begin() + long(first), m_entries.begin() + long(out),
                                               [&](const RoutingTableEntry& h) { return sameRoute(h, e); })))
                    continue;
                // A better route drops those kept so far: with metrics 20, 20, 10, out returns to
                // first and the third route takes that place.
                if (order < 0)
                    out = first;
            }
            if (out != i)
                m_entries[out] = std::move(e);
            ++out;
        }
    }
    m_entries.erase(m_entries.begin() + long(out), m_entries.end());
}

// Only the front candidate is looked up and compared, so all candidates must share its prefix,
// distance and metric.
void RouteSet::offer(std::vector<RoutingTableEntry>&& candidates) {
    if (candidates.empty())
        return;
    auto [first, last] = rangeOf(keyOf(candidates.front()));
    // Positions are kept as indexes because an insert may reallocate and invalidate iterators.
    const auto at = [&](size_t i) { return m_entries.begin() + long(i); };
    if (first == last || compareRoutes(candidates.front(), m_entries[first]) < 0) {
        m_entries.erase(at(first), at(last));
        m_entries.insert(at(first), std::make_move_iterator(candidates.begin()),
                         std::make_move_iterator(candidates.end()));
        return;
    }
    if (compareRoutes(candidates.front(), m_entries[first]) != 0)
        return;
    // last grows with each insert, so a later candidate is also checked against the ones just
    // added.
    for (RoutingTableEntry& e : candidates)
        if (std::none_of(at(first), at(last), [&](const RoutingTableEntry& h) { return sameRoute(h, e); }))
            m_entries.insert(at(last++), std::move(e));
}

// For an absent key both bounds are the place where it would be inserted, which offer relies on to
// keep the order.
std::pair<size_t, size_t> RouteSet::rangeOf(uint64_t key) const {
    const auto lower = std::partition_point(m_entries.begin(), m_entries.end(),
                                            [&](const RoutingTableEntry& e) { return keyOf(e) < key; });
    const auto upper = std::partition_point(lower, m_entries.end(),
                                            [&](const RoutingTableEntry& e) { return keyOf(e) == key; });
    return {size_t(lower - m_entries.begin()), size_t(upper - m_entries.begin())};
}

// The span points into m_entries, so an offer can invalidate it; changing a route's prefix through
// it would break the sort order.
std::span<RoutingTableEntry> RouteSet::find(uint64_t key) {
    const auto [first, last] = rangeOf(key);
    return {m_entries.data() + first, last - first};
}

std::span<const RoutingTableEntry> RouteSet::find(uint64_t key) const {
    const auto [first, last] = rangeOf(key);
    return {m_entries.data() + first, last - first};
}
