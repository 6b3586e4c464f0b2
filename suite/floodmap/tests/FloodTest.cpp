/*
 * Loads small router configurations through the fixture and checks the routing tables computed
 * from them. routes(i) gives the table of the router at index i as text rows, index 0 being the
 * first configuration by file name, and whole vectors are compared, so a missing row, an extra row
 * or a changed order fails a test. Tests that vary the shared square topology work on a copy of
 * it. Those near the end run flood on the loaded graph and check its progress reports and the
 * files it writes, and the last one covers models from which no graph can be made.
 */
#include "floodmap/IFloodListener.h"
#include "support/FloodFixture.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace {

// R1 reaches R4's loopback over R2 and over R3 at equal cost.
const std::map<std::string, std::string> kSquare = {
    {"r1.cfg", "hostname R1\n"
               "interface Gi0/0\n ip address 10.0.12.1 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.13.1 255.255.255.0\n"
               "interface Lo0\n ip address 1.1.1.1 255.255.255.255\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 1.1.1.1 0.0.0.0 area 0\n"
               "ip route 192.168.0.0 255.255.0.0 4.4.4.4\n"
               "ip route 172.16.0.0 255.255.0.0 192.168.1.1\n"
               "ip route 10.99.0.0 255.255.0.0 9.9.9.9\n"
               "ip route 10.0.24.0 255.255.255.0 10.0.13.3 200\n"
               "ip route 10.0.34.0 255.255.255.0 10.0.12.2\n"},
    {"r2.cfg", "hostname R2\n"
               "interface Gi0/0\n ip address 10.0.12.2 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.24.2 255.255.255.0\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
    {"r3.cfg", "hostname R3\n"
               "interface Gi0/0\n ip address 10.0.13.3 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.34.3 255.255.255.0\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
    {"r4.cfg", "hostname R4\n"
               "interface Gi0/0\n ip address 10.0.24.4 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.34.4 255.255.255.0\n"
               "interface Lo0\n ip address 4.4.4.4 255.255.255.255\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 4.4.4.4 0.0.0.0 area 0\n"},
};

class FloodTest : public FloodFixture {};

} // namespace

TEST_F(FloodTest, ComputesConnectedOspfEqualCostAndRecursiveStaticRoutes) {
    load(kSquare);
    std::vector<std::string> expected = {
        "Connected 1.1.1.1/32 [0/0] 0.0.0.0 Lo0",       "OSPF 4.4.4.4/32 [110/3] 10.0.12.2 Gi0/0",
        "OSPF 4.4.4.4/32 [110/3] 10.0.13.3 Gi0/1",      "Connected 10.0.12.0/24 [0/0] 0.0.0.0 Gi0/0",
        "Connected 10.0.13.0/24 [0/0] 0.0.0.0 Gi0/1",
        "OSPF 10.0.24.0/24 [110/2] 10.0.12.2 Gi0/0",    // the floating static (distance 200) stays out
        "Static 10.0.34.0/24 [1/0] 10.0.12.2 Gi0/0",    // distance 1 beats OSPF's 110
        "Static 172.16.0.0/16 [1/0] 192.168.1.1 Gi0/0", // through the static route to 192.168.0.0/16
        "Static 192.168.0.0/16 [1/0] 4.4.4.4 Gi0/0",    // through the OSPF route to 4.4.4.4
    }; // 10.99.0.0/16 via 9.9.9.9 does not resolve and is inactive
    EXPECT_EQ(routes(0), expected);
    // R4 sees the square from the opposite corner, so the metrics mirror those of R1. None of R1's
    // static routes show up here, because R1 does not redistribute them into OSPF.
    EXPECT_EQ(routes(3), (std::vector<std::string>{
                             "OSPF 1.1.1.1/32 [110/3] 10.0.24.2 Gi0/0",
                             "OSPF 1.1.1.1/32 [110/3] 10.0.34.3 Gi0/1",
                             "Connected 4.4.4.4/32 [0/0] 0.0.0.0 Lo0",
                             "OSPF 10.0.12.0/24 [110/2] 10.0.24.2 Gi0/0",
                             "OSPF 10.0.13.0/24 [110/2] 10.0.34.3 Gi0/1",
                             "Connected 10.0.24.0/24 [0/0] 0.0.0.0 Gi0/0",
                             "Connected 10.0.34.0/24 [0/0] 0.0.0.0 Gi0/1",
                         }));
}

// The default route resolves first, so 192.168.1.1 at first matches only it; once the more specific static
// route to 192.168.1.0/24 is in, that one carries the traffic to 192.168.1.1.
TEST_F(FloodTest, RecursiveStaticLeavesByTheLongestMatchOfTheFinishedTable) {
    auto configs = kSquare;
    configs["r1.cfg"] = "hostname R1\n"
                        "interface Gi0/0\n ip address 10.0.12.1 255.255.255.0\n"
                        "interface Gi0/1\n ip address 10.0.13.1 255.255.255.0\n"
                        "ip route 0.0.0.0 0.0.0.0 10.0.13.3\n"
                        "ip route 172.16.0.0 255.255.0.0 192.168.1.1\n"
                        "ip route 10.50.0.0 255.255.0.0 172.16.0.1\n"
                        "ip route 192.168.1.0 255.255.255.0 10.0.12.2\n"
                        "ip route 10.60.0.0 255.255.0.0 10.0.12.2 255\n"; // distance 255: never installed
    load(configs);
    // The next hop column keeps the configured address even when it is not directly connected;
    // only the interface comes from the recursion.
    EXPECT_EQ(routes(0), (std::vector<std::string>{
                             "Static 0.0.0.0/0 [1/0] 10.0.13.3 Gi0/1",
                             "Connected 10.0.12.0/24 [0/0] 0.0.0.0 Gi0/0",
                             "Connected 10.0.13.0/24 [0/0] 0.0.0.0 Gi0/1",
                             "Static 10.50.0.0/16 [1/0] 172.16.0.1 Gi0/0",
                             "Static 172.16.0.0/16 [1/0] 192.168.1.1 Gi0/0",
                             "Static 192.168.1.0/24 [1/0] 10.0.12.2 Gi0/0",
                         }));
}

TEST_F(FloodTest, ShutDownInterfacesCarryNoRoutesAndNoAdjacency) {
    auto configs = kSquare;
    // Inserting the line before the address puts it under Gi0/0, the interface towards R2. The
    // search text must occur in the configuration, since replace throws when given npos.
    configs["r4.cfg"].replace(configs["r4.cfg"].find(" ip address 10.0.24.4"), 0, " shutdown\n");
    configs["r1.cfg"] = "hostname R1\n"
                        "interface Gi0/0\n ip address 10.0.12.1 255.255.255.0\n"
                        "interface Gi0/1\n ip address 10.0.13.1 255.255.255.0\n"
                        "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n";
    load(configs);
    EXPECT_EQ(routes(0), (std::vector<std::string>{
                             "OSPF 4.4.4.4/32 [110/3] 10.0.13.3 Gi0/1",
                             "Connected 10.0.12.0/24 [0/0] 0.0.0.0 Gi0/0",
                             "Connected 10.0.13.0/24 [0/0] 0.0.0.0 Gi0/1",
                             "OSPF 10.0.24.0/24 [110/2] 10.0.12.2 Gi0/0",
                             "OSPF 10.0.34.0/24 [110/2] 10.0.13.3 Gi0/1",
                         }));
    EXPECT_EQ(routes(3).size(), 5u); // no connected route on the shut-down Gi0/0
}

TEST_F(FloodTest, OspfHonoursInterfaceCostsAndLearnsOtherAreasAsInterArea) {
    load({{"a.cfg", "hostname A\ninterface Serial0/0\n ip address 10.1.0.1 255.255.255.252\n"
                    "interface Gi0/1\n ip address 10.2.0.1 255.255.255.0\n ip ospf cost 50\n"
                    "router ospf 1\n network 10.1.0.0 0.0.0.3 area 0\n network 10.2.0.0 0.0.0.255 area 0\n"},
          {"b.cfg", "hostname B\ninterface Serial0/0\n ip address 10.1.0.2 255.255.255.252\n"
                    "interface Gi0/1\n ip address 10.3.0.1 255.255.255.0\n"
                    "interface Gi0/2\n ip address 10.4.0.1 255.255.255.0\n"
                    "router ospf 1\n network 10.1.0.0 0.0.0.3 area 0\n network 10.3.0.0 0.0.0.255 area 1\n"
                    " network 10.4.0.0 0.0.0.255 area 0\n"},
          {"c.cfg", "hostname C\ninterface Gi0/0\n ip address 10.3.0.2 255.255.255.0\n"
                    "interface Lo0\n ip address 3.3.3.3 255.255.255.255\n"
                    "router ospf 1\n network 0.0.0.0 255.255.255.255 area 1\n"}});
    // A: 10.4.0.0 over the serial link (64 + 1); C's area 1 routes come through the border router B, which
    // announces them with its own cost to them (1 to its own network, 1 + 1 to C's loopback).
    EXPECT_EQ(routes(0), (std::vector<std::string>{
                             "OSPF IA 3.3.3.3/32 [110/66] 10.1.0.2 Serial0/0",
                             "Connected 10.1.0.0/30 [0/0] 0.0.0.0 Serial0/0",
                             "Connected 10.2.0.0/24 [0/0] 0.0.0.0 Gi0/1",
                             "OSPF IA 10.3.0.0/24 [110/65] 10.1.0.2 Serial0/0",
                             "OSPF 10.4.0.0/24 [110/65] 10.1.0.2 Serial0/0",
                         }));
    // B has an interface in area 1 like C, so the route is intra-area here, while A sees the same
    // prefix as inter-area.
    EXPECT_EQ(routes(1)[0], "OSPF 3.3.3.3/32 [110/2] 10.3.0.2 Gi0/1");
    // A cost counts on the interface a router sends out of: 64 for B's serial link plus the 50 set
    // on A's Gi0/1 makes 114.
    EXPECT_EQ(routes(1)[2], "OSPF 10.2.0.0/24 [110/114] 10.1.0.1 Serial0/0");
}

// Loopbacks are announced as host routes whatever their mask, and two loopbacks on one subnet are no link.
TEST_F(FloodTest, LoopbacksAreHostRoutesAndNeverNeighbours) {
    const std::string ospf = "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n";
    load({{"a.cfg", "hostname A\ninterface Gi0/0\n ip address 10.0.0.1 255.255.255.0\n" + ospf},
          {"b.cfg", "hostname B\ninterface Gi0/0\n ip address 10.0.0.2 255.255.255.0\n"
                    "interface Loopback1\n ip address 172.16.5.1 255.255.255.0\n" +
                        ospf},
          {"c.cfg", "hostname C\ninterface Loopback0\n ip address 172.16.5.2 255.255.255.0\n"
                    "interface Gi0/1\n ip address 10.8.0.1 255.255.255.0\n" +
                        ospf}});
    EXPECT_EQ(routes(0), (std::vector<std::string>{
                             "Connected 10.0.0.0/24 [0/0] 0.0.0.0 Gi0/0",
                             "OSPF 172.16.5.1/32 [110/2] 10.0.0.2 Gi0/0",
                         }));
    // The host route is only what others learn; B's own table keeps the loopback's configured /24.
    EXPECT_EQ(routes(1)[1], "Connected 172.16.5.0/24 [0/0] 0.0.0.0 Loopback1");
    EXPECT_EQ(routes(1).size(), 2u); // nothing learnt from C
}

TEST_F(FloodTest, FloodWritesOneTablePerRouterAndClearsOldOnes) {
    load(kSquare);
    // Reports must arrive on the thread that called flood, whatever the number of workers, which
    // is why the listener fills its vectors without a lock.
    struct Progress : IFloodListener {
        std::vector<std::string> keys, counts;
        const std::thread::id caller = std::this_thread::get_id();
        void OnRouterFlooded(const std::string& key, size_t done, size_t total) override {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            keys.push_back(key);
            counts.push_back(std::to_string(done) + "/" + std::to_string(total));
        }
    };
    for (size_t threads : {1, 4}) { // one thread goes in router order; more report in the order done
        SCOPED_TRACE(threads);
        // Planted anew for each thread count, so the second flood also has a leftover to remove.
        dir.Write("SimulationRoutingTable/Gone$", "stale");
        Progress progress;
        graph().setThreadCount(threads);
        ASSERT_TRUE(graph().flood(dir.Path(), true, &progress, false));
        // The done count rises by one per report even with several threads; only the order of the
        // keys may vary, so only the keys are sorted.
        EXPECT_EQ(progress.counts, (std::vector<std::string>{"1/4", "2/4", "3/4", "4/4"}));
        if (threads > 1)
            std::sort(progress.keys.begin(), progress.keys.end());
        EXPECT_EQ(progress.keys, (std::vector<std::string>{"R1", "R2", "R3", "R4"}));
    }
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.File("SimulationRoutingTable")))
        files.push_back(e.path().filename().string());
    // directory_iterator promises no order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"R1$", "R2$", "R3$", "R4$"}));
    RoutingTable r4("R4");
    EXPECT_TRUE(r4.ReadRTData(dir.File("SimulationRoutingTable/R4$")));
    // The same seven rows the first test expects of R4, now read back from disk.
    EXPECT_EQ(r4.GetRTEntryCount(), 7u);
    EXPECT_EQ(r4.GetRTEntryByIndex(0)->nextHopName, "R2");
}

TEST_F(FloodTest, HostnameCannotLeaveTheTableFolder) {
    load({{"evil.cfg", "hostname ../../x\ninterface Gi0/0\n ip address 10.0.0.1 255.255.255.0\n"}});
    ASSERT_TRUE(graph().flood(dir.Path(), false, nullptr, true));
    // Slashes turn into underscores and dots stay, so ../../x becomes the single file name .._.._x
    // inside the folder.
    EXPECT_TRUE(std::filesystem::exists(dir.File("SimulationRoutingTable/.._.._x$")));
}

TEST(FloodmapGeneratorTest, ModelWithoutDevicesGivesNoGraph) {
    GlobalNetworkInfo gni;
    Floodmap graph(&gni);
    // A model with no devices is refused with false, and so is a null graph.
    EXPECT_FALSE(FloodmapGenerator::Instance()->genFloodmap(&graph));
    EXPECT_FALSE(FloodmapGenerator::Instance()->genFloodmap(nullptr));
    FloodmapGenerator::Destroy();
}
