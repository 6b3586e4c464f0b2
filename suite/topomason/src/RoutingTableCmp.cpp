#include "topomason/RoutingTableCmp.h"

#include "KeyedIndex.h"
#include "topomason/IpPrefix.h"
#include "topomason/RoutingTable.h"

namespace {

using Group = std::vector<uint32_t>;

std::vector<KeyedIndex> sortedRoutes(const RTCmpElement& side, const std::vector<IpPrefix>* subnets) {
    std::vector<KeyedIndex> items;
    const RoutingTable& table = *side.pTable;
    items.reserve(table.GetRTEntryCount());
    for (uint32_t i = side.firstIndex; i < table.GetRTEntryCount(); ++i) {
        const RoutingTableEntry& e = *table.GetRTEntryByIndex(i);
        if (subnets) {
            bool inside = false;
            for (const IpPrefix& p : *subnets)
                inside = inside || p.contains(e.destIp.value());
            if (!inside)
                continue;
        }
        items.push_back({(uint64_t(e.destIp.value()) << 32) | e.mask, i});
    }
    sortByKey(items);
    return items;
}

// Collects the indices of the routes with this key, advancing pos past them.
void takeGroup(const std::vector<KeyedIndex>& items, size_t& pos, uint64_t key, Group& group) {
    group.clear();
    while (pos < items.size() && items[pos].key == key)
        group.push_back(items[pos++].index);
}

class PrefixMatcher {
public:
    PrefixMatcher(const RoutingTable& sim, const RoutingTable& live, bool mplsCloud)
        : m_sim(sim), m_live(live), m_mplsCloud(mplsCloud) {}

    void match(const Group& sims, const Group& lives, std::vector<RTCmpRecord>& out) {
        if (lives.empty()) {
            for (uint32_t s : sims)
                out.push_back({RoutingTableCmp::kOnlySim, s, RoutingTableCmp::kNoEntry});
            return;
        }
        if (sims.empty()) {
            for (uint32_t l : lives)
                out.push_back({RoutingTableCmp::kOnlyLive, RoutingTableCmp::kNoEntry, l});
            return;
        }
        pair(sims, lives);
        for (size_t i = 0; i < sims.size(); ++i) {
            if (m_partner[i] == kUnpaired)
                out.push_back({RoutingTableCmp::kLoadBalance, sims[i], RoutingTableCmp::kNoEntry});
            else
                out.push_back({diff(sims[i], lives[m_partner[i]]), sims[i], lives[m_partner[i]]});
        }
        for (size_t j = 0; j < lives.size(); ++j)
            if (!m_used[j])
                out.push_back({RoutingTableCmp::kLoadBalance, RoutingTableCmp::kNoEntry, lives[j]});
    }

private:
    static constexpr size_t kUnpaired = SIZE_MAX;

    // Pairs routes with the same next hop first, then what is left in table order.
    void pair(const Group& sims, const Group& lives) {
        m_partner.assign(sims.size(), kUnpaired);
        m_used.assign(lives.size(), false);
        if (!m_mplsCloud) {
            for (size_t i = 0; i < sims.size(); ++i) {
                const IpAddress hop = m_sim.GetRTEntryByIndex(sims[i])->nextHopIp;
                for (size_t j = 0; j < lives.size() && m_partner[i] == kUnpaired; ++j)
                    if (!m_used[j] && m_live.GetRTEntryByIndex(lives[j])->nextHopIp == hop)
                        link(i, j);
            }
        }
        size_t j = 0;
        for (size_t i = 0; i < sims.size(); ++i) {
            if (m_partner[i] != kUnpaired)
                continue;
            while (j < lives.size() && m_used[j])
                ++j;
            if (j == lives.size())
                return;
            link(i, j);
        }
    }

    void link(size_t i, size_t j) {
        m_partner[i] = j;
        m_used[j] = true;
    }

    uint32_t diff(uint32_t simIndex, uint32_t liveIndex) const {
        const RoutingTableEntry& s = *m_sim.GetRTEntryByIndex(simIndex);
        const RoutingTableEntry& l = *m_live.GetRTEntryByIndex(liveIndex);
        uint32_t flag = 0;
        if (s.algorithm != l.algorithm || s.flag != l.flag)
            flag |= RoutingTableCmp::kDiffAlgorithm;
        if (s.adminDist != l.adminDist)
            flag |= RoutingTableCmp::kDiffAdminDist;
        if (s.metric != l.metric)
            flag |= RoutingTableCmp::kDiffMetric;
        if (!m_mplsCloud && s.nextHopIp != l.nextHopIp)
            flag |= RoutingTableCmp::kDiffNextHop;
        if (!m_mplsCloud && s.interfaceName != l.interfaceName)
            flag |= RoutingTableCmp::kDiffInterface;
        return flag;
    }

    const RoutingTable& m_sim;
    const RoutingTable& m_live;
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
    const std::vector<KeyedIndex> sims = sortedRoutes(m_sim, subnets);
    const std::vector<KeyedIndex> lives = sortedRoutes(m_live, subnets);
    PrefixMatcher matcher(*m_sim.pTable, *m_live.pTable, (m_dwOptions & kOptMplsCloud) != 0);
    m_results.reserve(m_results.size() + std::max(sims.size(), lives.size()));
    Group simGroup, liveGroup;
    size_t i = 0, j = 0;
    while (i < sims.size() || j < lives.size()) {
        uint64_t key = i == sims.size()    ? lives[j].key
                       : j == lives.size() ? sims[i].key
                                           : std::min(sims[i].key, lives[j].key);
        takeGroup(sims, i, key, simGroup);
        takeGroup(lives, j, key, liveGroup);
        matcher.match(simGroup, liveGroup, m_results);
    }
    return true;
}
