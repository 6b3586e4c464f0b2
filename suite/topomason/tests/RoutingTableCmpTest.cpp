/*
 * Checks how RoutingTableCmp matches a simulated routing table against a live one. The helpers
 * fill tables from entry lists and run a fresh comparison, whose records hold a flag, a sim index
 * and a live index. Indexes are positions in the tables as filled, while the records come out
 * sorted by prefix. Small tables with hand-worked records cover flags, equal-cost groups and
 * narrowing; two larger tests check that the order of the input does not matter.
 */
#include "topomason/RoutingTableCmp.h"
#include "testsupport/Routes.h"
#include "topomason/IpPrefix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr uint32_t kNo = RoutingTableCmp::kNoEntry;

std::vector<RTCmpRecord> compare(const RoutingTable& sim, const RoutingTable& live, uint32_t options = 0,
                                 const std::vector<IpPrefix>* subnets = nullptr) {
    RoutingTableCmp cmp({&sim, 0}, {&live, 0});
    cmp.m_dwOptions = options;
    EXPECT_TRUE(cmp.CompareRT(true, subnets));
    return cmp.m_results;
}

RoutingTable table(std::initializer_list<RoutingTableEntry> entries) {
    RoutingTable t("R1");
    for (const auto& e : entries)
        t.AddEntry(e);
    return t;
}

} // namespace

TEST(RoutingTableCmpTest, RecordsComeInPrefixOrderWithOneSidedRoutesFlagged) {
    RoutingTable sim = table({route("10.0.3.0", 24), route("10.0.1.0", 24), route("10.0.0.0", 24)});
    RoutingTable live = table({route("10.0.0.0", 24), route("10.0.2.0", 24)});
    std::vector<RTCmpRecord> expected = {{0, 2, 0},
                                         {RoutingTableCmp::kOnlySim, 1, kNo},
                                         {RoutingTableCmp::kOnlyLive, kNo, 1},
                                         {RoutingTableCmp::kOnlySim, 0, kNo}};
    EXPECT_EQ(compare(sim, live), expected);
}

TEST(RoutingTableCmpTest, PairedRoutesCarryTheBitsOfEachDifferingField) {
    // The live routes below depart from this one. Interface names are compared as text, so the
    // short and long spellings differ; the RIP case changes the distance to 120 as well, hence two
    // bits.
    const RoutingTableEntry base = route("10.0.0.0", 24, "10.9.0.1", "Gi0/0", 110, 20);
    struct Case {
        RoutingTableEntry live;
        uint32_t flag;
    } cases[] = {
        {base, 0},
        {route("10.0.0.0", 24, "10.9.0.1", "Gi0/0", 1, 20), RoutingTableCmp::kDiffAdminDist},
        {route("10.0.0.0", 24, "10.9.0.1", "Gi0/0", 110, 30), RoutingTableCmp::kDiffMetric},
        {route("10.0.0.0", 24, "10.9.0.1", "GigabitEthernet0/0", 110, 20), RoutingTableCmp::kDiffInterface},
        {route("10.0.0.0", 24, "10.9.0.7", "Gi0/0", 110, 20), RoutingTableCmp::kDiffNextHop},
        {route("10.0.0.0", 24, "10.9.0.1", "Gi0/0", 120, 20, ZT_RA_RIP),
         RoutingTableCmp::kDiffAlgorithm | RoutingTableCmp::kDiffAdminDist},
    };
    for (const Case& c : cases) {
        auto records = compare(table({base}), table({c.live}));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].dwFlag, c.flag);
    }
}

TEST(RoutingTableCmpTest, EqualCostGroupsPairByNextHopAndLeaveLoadBalanceRecords) {
    RoutingTable sim = table({route("10.0.0.0", 24, "10.9.0.1"), route("10.0.0.0", 24, "10.9.0.2"),
                              route("10.0.0.0", 24, "10.9.0.3")});
    RoutingTable live = table({route("10.0.0.0", 24, "10.9.0.3"), route("10.0.0.0", 24, "10.9.0.1")});
    // The .1 routes pair as 0 and 1, the .3 routes as 2 and 0. Sim's .2 is left over, but its
    // prefix exists on both sides, so it is flagged kLoadBalance and not kOnlySim.
    std::vector<RTCmpRecord> expected = {{0, 0, 1}, {RoutingTableCmp::kLoadBalance, 1, kNo}, {0, 2, 0}};
    EXPECT_EQ(compare(sim, live), expected);
    // With the sides swapped, records within the group follow the first table's order, .3 before
    // .1, and the unmatched route of the second table comes last.
    std::vector<RTCmpRecord> reverse = {{0, 0, 2}, {0, 1, 0}, {RoutingTableCmp::kLoadBalance, kNo, 1}};
    EXPECT_EQ(compare(live, sim), reverse);
}

TEST(RoutingTableCmpTest, MplsCloudNeitherPairsOnNorComparesNextHops) {
    RoutingTable sim = table({route("10.0.0.0", 24, "10.9.0.1", "Gi0/0")});
    RoutingTable live = table({route("10.0.0.0", 24, "172.16.0.1", "Tunnel5")});
    // A lone route on each side pairs even though the next hops differ, and the differences are
    // flagged.
    EXPECT_EQ(compare(sim, live)[0].dwFlag, RoutingTableCmp::kDiffNextHop | RoutingTableCmp::kDiffInterface);
    // The option also silences the interface difference, Gi0/0 against Tunnel5.
    EXPECT_EQ(compare(sim, live, RoutingTableCmp::kOptMplsCloud)[0].dwFlag, 0u);
}

TEST(RoutingTableCmpTest, SubnetListAndFirstIndexNarrowTheComparison) {
    RoutingTable sim = table({route("10.0.0.0", 24), route("192.168.1.0", 24)});
    RoutingTable live = table({route("10.0.0.0", 24), route("192.168.2.0", 24)});
    std::vector<IpPrefix> only10 = {{0x0A000000, 0xFF000000}};
    EXPECT_EQ(compare(sim, live, 0, &only10), (std::vector<RTCmpRecord>{{0, 0, 0}}));

    RoutingTableCmp cmp({&sim, 1}, {&live, 1});
    ASSERT_TRUE(cmp.CompareRT(true, nullptr));
    EXPECT_EQ(cmp.m_results, (std::vector<RTCmpRecord>{{RoutingTableCmp::kOnlySim, 1, kNo},
                                                       {RoutingTableCmp::kOnlyLive, kNo, 1}}));
    ASSERT_TRUE(cmp.CompareRT(false, nullptr));
    EXPECT_EQ(cmp.m_results.size(), 4u); // appended, not cleared
    EXPECT_FALSE(RoutingTableCmp({nullptr, 0}, {&live, 0}).CompareRT(true, nullptr));
}

TEST(RoutingTableCmpTest, TablesInAnyOrderPairEveryRoute) {
    std::mt19937 rng(7);
    std::vector<RoutingTableEntry> routes;
    for (uint32_t i = 0; i < 5000; ++i) {
        RoutingTableEntry e = route("0.0.0.0", 0);
        e.destIp = IpAddress(rng());
        e.mask = IpAddress::maskFromLength(int(rng() % 33));
        routes.push_back(e);
    }
    auto shuffled = [&](unsigned seed) {
        auto copy = routes;
        std::shuffle(copy.begin(), copy.end(), std::mt19937(seed));
        RoutingTable t("R1");
        for (auto& e : copy)
            t.AddEntry(e);
        return t;
    };
    RoutingTable sim = shuffled(1), live = shuffled(2);
    auto records = compare(sim, live);
    ASSERT_EQ(records.size(), routes.size());
    uint64_t previous = 0;
    for (const RTCmpRecord& r : records) {
        ASSERT_EQ(r.dwFlag, 0u);
        const RoutingTableEntry& s = *sim.GetRTEntryByIndex(r.dwSimIndex);
        const RoutingTableEntry& l = *live.GetRTEntryByIndex(r.dwLiveIndex);
        ASSERT_EQ(s.destIp, l.destIp);
        ASSERT_EQ(s.mask, l.mask);
        // Address in the high half, mask in the low half: for one address, /8 (0xFF000000) sorts
        // before /24 (0xFFFFFF00).
        const uint64_t key = (uint64_t(s.destIp.value()) << 32) | s.mask;
        ASSERT_GE(key, previous);
        previous = key;
    }
}

// The records name the same routes, in the same order, whatever the order of the live table's prefixes.
TEST(RoutingTableCmpTest, ShuffledLiveTableGivesTheSameRecordsAsOneInOrder) {
    RoutingTable sim("R1"), inOrder("R1"), shuffled("R1");
    std::vector<RoutingTableEntry> live;
    for (int i = 0; i < 250; ++i) {
        const std::string dest = "10.0." + std::to_string(i) + ".0";
        sim.AddEntry(route(dest, 24, "192.168.0." + std::to_string(1 + i % 3)));
        // Prefixes 0, 7, 14 and so on stay out of live; of those added, multiples of 11 get metric
        // 3, the others 2.
        if (i % 7 != 0)
            live.push_back(
                route(dest, 24, "192.168.0." + std::to_string(1 + i % 3), "Gi0/0", 110, 2 + (i % 11 == 0)));
        if (i % 13 == 0)
            live.push_back(route("10.1." + std::to_string(i) + ".0", 24));
        if (i % 17 == 0) // prefixes of other lengths, so that every part of the sort key varies
            live.push_back(route(std::to_string(i) + ".0.0.0", 8 + i % 25));
    }
    live.push_back(route("0.0.0.0", 0));
    for (const auto& e : live)
        inOrder.AddEntry(e);
    std::shuffle(live.begin(), live.end(), std::mt19937(3));
    for (const auto& e : live)
        shuffled.AddEntry(e);
    const auto described = [&](const RoutingTable& liveTable) {
        std::vector<std::string> lines;
        for (const RTCmpRecord& r : compare(sim, liveTable)) {
            // Live indexes differ between the two tables, so each is replaced by the route it
            // points to. With kNo the lookup must return null, which becomes "-".
            const RoutingTableEntry* l = liveTable.GetRTEntryByIndex(r.dwLiveIndex);
            lines.push_back(std::to_string(r.dwFlag) + " " + std::to_string(r.dwSimIndex) + " " +
                            (l ? l->destIp.textForm() + " " + std::to_string(l->metric) : "-"));
        }
        return lines;
    };
    EXPECT_EQ(described(shuffled), described(inOrder));
}
