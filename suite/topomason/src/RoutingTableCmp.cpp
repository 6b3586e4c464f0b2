/*
 * Compares two routing tables by merging them in prefix order. Each side is first reduced to a
 * sorted list of compact keyed routes, with interface names replaced by numbers shared between the
 * sides. CompareRT then walks both lists with one cursor each, takes the routes of the smallest
 * remaining key from both, and hands the two groups to the matcher, which pairs them and appends
 * the records. The groups are pointers into the sorted lists, so those lists must stay unchanged
 * during the walk.
 */
#include "topomason/RoutingTableCmp.h"

#include "KeyedIndex.h"
#include "topomason/IpPrefix.h"
#include "topomason/RoutingTable.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

using Group = std::pair<const KeyedIndex*, const KeyedIndex*>;

// Numbers interface names, the same name the same number in both tables. A table names few interfaces, so
// the names seen last are tried before the hash table. The views stay valid with their tables.
class InterfaceNumbers {
public:
    uint32_t of(const std::string& name) {
        // Slots not yet filled hold empty views, which would match an empty interface name and
        // return 0, so the search stops at the number of slots written.
        for (size_t r = 0; r < std::min(m_nextRecent, m_recent.size()); ++r)
            if (m_recent[r].first == name)
                return m_recent[r].second;
        // The size is taken before the insertion, so new names get 0, 1, 2 and so on, while a
        // known name keeps its number.
        const uint32_t number = m_numbers.try_emplace(name, uint32_t(m_numbers.size())).first->second;
        // The slots are overwritten in turn: the ninth write lands in slot 0 again.
        m_recent[m_nextRecent++ % m_recent.size()] = {name, number};
        return number;
    }

private:
    std::unordered_map<std::string_view, uint32_t> m_numbers;
    std::array<std::pair<std::string_view, uint32_t>, 8> m_recent{};
    size_t m_nextRecent = 0;
};

std::vector<KeyedIndex> sortedRoutes(const RTCmpElement& side, const std::vector<IpPrefix>* subnets,
                                     InterfaceNumbers& interfaces) {
    std::vector<KeyedIndex> items;
    const RoutingTable& table = *side.pTable;
    items.reserve(table.GetRTEntryCount());
    for (uint32_t i = side.firstIndex; i < table.GetRTEntryCount(); ++i) {
        const RoutingTableEntry& e = *table.GetRTEntryByIndex(i);
        // A null list admits every route, whereas an empty list admits none.
        if (subnets) {
            bool inside = false;
            for (const IpPrefix& p : *subnets)
                inside = inside || p.contains(e.destIp.value());
            if (!inside)
                continue;
        }
        items.push_back({(uint64_t(e.destIp.value()) << 32) | e.mask, i, e.nextHopIp.value(), e.metric,
                         interfaces.of(e.interfaceName), e.adminDist, e.algorithm, e.flag});
    }
    sortByKey(items);
    return items;
}

// The routes with this key, advancing pos past them.
Group takeGroup(const std::vector<KeyedIndex>& items, size_t& pos, uint64_t key) {
    const size_t first = pos;
    while (pos < items.size() && items[pos].key == key)
        ++pos;
    // When no route has the key, both pointers are equal and pos has not moved.
    return {items.data() + first, items.data() + pos};
}

class PrefixMatcher {
public:
    explicit PrefixMatcher(bool mplsCloud) : m_mplsCloud(mplsCloud) {}

    void match(Group sims, Group lives, std::vector<RTCmpRecord>& out) {
        const size_t simCount = size_t(sims.second - sims.first),
                     liveCount = size_t(lives.second - lives.first);
        // A prefix absent from one side must be settled before pairing, which would leave its
        // routes unpaired and so report them as load-balance records.
        if (liveCount == 0) {
            for (const KeyedIndex* s = sims.first; s != sims.second; ++s)
                out.push_back({RoutingTableCmp::kOnlySim, s->index, RoutingTableCmp::kNoEntry});
            return;
        }
        if (simCount == 0) {
            for (const KeyedIndex* l = lives.first; l != lives.second; ++l)
                out.push_back({RoutingTableCmp::kOnlyLive, RoutingTableCmp::kNoEntry, l->index});
            return;
        }
        pair(sims, lives);
        for (size_t i = 0; i < simCount; ++i) {
            const KeyedIndex& s = sims.first[i];
            if (m_partner[i] == kUnpaired)
                out.push_back({RoutingTableCmp::kLoadBalance, s.index, RoutingTableCmp::kNoEntry});
            else
                out.push_back({diff(s, lives.first[m_partner[i]]), s.index, lives.first[m_partner[i]].index});
        }
        for (size_t j = 0; j < liveCount; ++j)
            if (!m_used[j])
                out.push_back(
                    {RoutingTableCmp::kLoadBalance, RoutingTableCmp::kNoEntry, lives.first[j].index});
    }

private:
    static constexpr size_t kUnpaired = SIZE_MAX;

    // Pairs routes with the same next hop first, then what is left in table order.
    void pair(Group sims, Group lives) {
        const size_t simCount = size_t(sims.second - sims.first),
                     liveCount = size_t(lives.second - lives.first);
        m_partner.assign(simCount, kUnpaired);
        m_used.assign(liveCount, false);
        if (!m_mplsCloud) {
            // The inner loop stops at the first partner and skips used live routes, so repeated
            // next hops are paired one to one.
            for (size_t i = 0; i < simCount; ++i)
                for (size_t j = 0; j < liveCount && m_partner[i] == kUnpaired; ++j)
                    if (!m_used[j] && lives.first[j].nextHop == sims.first[i].nextHop)
                        link(i, j);
        }
        // The cursor only moves forward, since live routes behind it are all used. With simulated
        // next hops A, B, C and live C, D, the first pass links C with C; this one links A with D
        // and leaves B unpaired.
        size_t j = 0;
        for (size_t i = 0; i < simCount; ++i) {
            if (m_partner[i] != kUnpaired)
                continue;
            while (j < liveCount && m_used[j])
                ++j;
            if (j == liveCount)
                return;
            link(i, j);
        }
    }

    void link(size_t i, size_t j) {
        m_partner[i] = j;
        m_used[j] = true;
    }

    // Combines the differences of a pair into one value, 0 meaning equal; differing distance and
    // metric give 0x0002 | 0x0004 = 0x0006. A different sub-type counts as a different algorithm.
    uint32_t diff(const KeyedIndex& s, const KeyedIndex& l) const {
        uint32_t flag = 0;
        if (s.algorithm != l.algorithm || s.flag != l.flag)
            flag |= RoutingTableCmp::kDiffAlgorithm;
        if (s.adminDist != l.adminDist)
            flag |= RoutingTableCmp::kDiffAdminDist;
        if (s.metric != l.metric)
            flag |= RoutingTableCmp::kDiffMetric;
        if (!m_mplsCloud && s.nextHop != l.nextHop)
            flag |= RoutingTableCmp::kDiffNextHop;
        if (!m_mplsCloud && s.interfaceId != l.interfaceId)
            flag |= RoutingTableCmp::kDiffInterface;
        return flag;
    }

    bool m_mplsCloud;
    std::vector<size_t> m_partner;
    std::vector<bool> m_used;
};

} // namespace

RoutingTableCmp::RoutingTableCmp(const RTCmpElement& sim, const RTCmpElement& live)
    : m_sim(sim), m_live(live) {}

bool RoutingTableCmp::CompareRT(bool clearResults, const std::vector<IpPrefix>* subnets) {
    if (clearResults)
        m_results.clear();
    if (!m_sim.pTable || !m_live.pTable)
        return false;
    // Both sides must share this numbering, or equal interface names could get different numbers
    // and be reported as differences.
    InterfaceNumbers interfaces;
    const std::vector<KeyedIndex> sims = sortedRoutes(m_sim, subnets, interfaces);
    const std::vector<KeyedIndex> lives = sortedRoutes(m_live, subnets, interfaces);
    PrefixMatcher matcher((m_dwOptions & kOptMplsCloud) != 0);
    m_results.reserve(m_results.size() + std::max(sims.size(), lives.size()));
    size_t i = 0, j = 0;
    while (i < sims.size() || j < lives.size()) {
        // An exhausted side has no key to read, so the other side supplies it. Taking the smaller
        // key gives the side that lacks this prefix an empty group, and at least one cursor
        // advances in each round, which ends the loop.
        uint64_t key = i == sims.size()    ? lives[j].key
                       : j == lives.size() ? sims[i].key
                                           : std::min(sims[i].key, lives[j].key);
        const Group simGroup = takeGroup(sims, i, key);
        const Group liveGroup = takeGroup(lives, j, key);
        matcher.match(simGroup, liveGroup, m_results);
    }
    return true;
}
