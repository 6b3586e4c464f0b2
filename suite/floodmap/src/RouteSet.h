#pragma once

#include "topomason/RoutingTableEntry.h"

#include <cstdint>
#include <span>
#include <vector>

// The best routes of one router by prefix, in prefix order, the routes of one prefix side by side in one
// vector: for each prefix the routes of the lowest distance, then the lowest metric, those that tie kept
// together unless they repeat a next hop and interface. Candidates are first collected and then settled at
// once; after that offer places them one prefix at a time.
class RouteSet {
public:
    // The prefix key of a route: destination in the high word, mask in the low word.
    static uint64_t keyOf(const RoutingTableEntry& e) { return (uint64_t(e.destIp.value()) << 32) | e.mask; }

    // Collects a candidate.
    void add(RoutingTableEntry entry) { m_entries.push_back(std::move(entry)); }
    // Orders the candidates collected by prefix and keeps of each prefix what offering them one by one, in
    // the order collected, would.
    void settle();
    // Offers routes of one prefix, all of one distance and metric, to the settled set.
    void offer(std::vector<RoutingTableEntry>&& candidates);

    // The routes of a prefix key; empty when there are none.
    std::span<RoutingTableEntry> find(uint64_t key);
    std::span<const RoutingTableEntry> find(uint64_t key) const;
    // Every route, in prefix order.
    std::vector<RoutingTableEntry>& entries() { return m_entries; }
    const std::vector<RoutingTableEntry>& entries() const { return m_entries; }

private:
    // Where the routes of a key lie: [first, last).
    std::pair<size_t, size_t> rangeOf(uint64_t key) const;

    std::vector<RoutingTableEntry> m_entries;
};
