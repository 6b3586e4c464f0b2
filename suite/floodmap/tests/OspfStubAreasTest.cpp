/*
 * Checks which routes OSPF brings into stub, totally stubby and NSSA areas and across their
 * borders. The first two tests write their networks as inline configuration text, load them
 * through the fixture and compare the lines that routes() makes from one router's table. The last
 * one floods a sample folder to disk and compares the written files with stored ones. The
 * comparisons are exact and ordered, so a change in a cost, next hop, interface or the order of
 * the table fails them.
 */
#include "support/FloodFixture.h"

namespace {

// The backbone router C, with a static route it redistributes, and three border routers: S of the stub area
// 1 (default cost 5) with S1 in it, T of the totally stubby area 2 with T1, and N of the NSSA 3 with N1,
// which redistributes its static route (forwarding address: its loopback). Every link costs 1.
Configs stubNetwork(const std::string& nExtra) {
    // Ends just before the area number, so whoever appends it must begin with the number, as in
    // "1\n area 1 stub\n". The wildcard mask puts every interface of the router in that area.
    const std::string ospf = "router ospf 1\n network 0.0.0.0 255.255.255.255 area ";
    return {
        {"c.cfg", "hostname C\n"
                  "interface Gi0/0\n ip address 10.0.1.2 255.255.255.0\n"
                  "interface Gi0/1\n ip address 10.0.2.2 255.255.255.0\n"
                  "interface Gi0/2\n ip address 10.0.3.2 255.255.255.0\n"
                  "interface Gi0/3\n ip address 203.0.113.1 255.255.255.252\n"
                  "interface Loopback0\n ip address 3.3.3.3 255.255.255.255\n"
                  "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 3.3.3.3 0.0.0.0 area 0\n"
                  " redistribute static subnets\n"
                  "ip route 192.168.100.0 255.255.255.0 203.0.113.2\n"},
        {"s.cfg",
         "hostname S\n"
         "interface Gi0/0\n ip address 10.0.1.1 255.255.255.0\n"
         "interface Gi0/1\n ip address 10.1.1.1 255.255.255.0\n"
         "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 10.1.0.0 0.0.255.255 area 1\n"
         " area 1 stub\n area 1 default-cost 5\n"},
        {"s1.cfg", "hostname S1\n"
                   "interface Gi0/0\n ip address 10.1.1.2 255.255.255.0\n"
                   "interface Loopback0\n ip address 10.1.255.1 255.255.255.255\n" +
                       ospf + "1\n area 1 stub\n"},
        {"t.cfg",
         "hostname T\n"
         "interface Gi0/0\n ip address 10.0.2.1 255.255.255.0\n"
         "interface Gi0/1\n ip address 10.2.1.1 255.255.255.0\n"
         "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 10.2.0.0 0.0.255.255 area 2\n"
         " area 2 stub no-summary\n"},
        {"t1.cfg",
         "hostname T1\ninterface Gi0/0\n ip address 10.2.1.2 255.255.255.0\n" + ospf + "2\n area 2 stub\n"},
        {"n.cfg",
         "hostname N\n"
         "interface Gi0/0\n ip address 10.0.3.1 255.255.255.0\n"
         "interface Gi0/1\n ip address 10.3.1.1 255.255.255.0\n"
         "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 10.3.0.0 0.0.255.255 area 3\n"
         " area 3 nssa" +
             nExtra + "\n"},
        {"n1.cfg", "hostname N1\n"
                   "interface Gi0/0\n ip address 10.3.1.2 255.255.255.0\n"
                   "interface Gi0/1\n ip address 198.51.100.1 255.255.255.252\n"
                   "interface Loopback0\n ip address 10.3.255.1 255.255.255.255\n"
                   "router ospf 1\n network 10.3.0.0 0.0.255.255 area 3\n area 3 nssa\n"
                   " redistribute static subnets\n"
                   "ip route 172.20.0.0 255.255.0.0 198.51.100.2\n"},
    };
}

class OspfStubAreasTest : public FloodFixture {};

} // namespace

// Each case loads the whole network afresh, because nExtra changes N's configuration, and then
// looks at one router.
TEST_F(OspfStubAreasTest, StubTotallyStubbyAndNssaAreasTakeTheirOwnRoutes) {
    struct Case {
        const char* name;
        // Appended directly to N's " area 3 nssa" line, so a value that isn't empty must start
        // with a space.
        std::string nExtra;
        const char* router;
        std::vector<std::string> expected;
        // Only the default, external and forwarding-address routes are of interest.
        bool externalOnly = false;
    };
    const Case cases[] = {
        {"a stub area: the default at S's default cost, every summary, no external route",
         "",
         "S1",
         {"OSPF IA 0.0.0.0/0 [110/6] 10.1.1.1 Gi0/0", "OSPF IA 3.3.3.3/32 [110/3] 10.1.1.1 Gi0/0",
          "OSPF IA 10.0.1.0/24 [110/2] 10.1.1.1 Gi0/0", "OSPF IA 10.0.2.0/24 [110/3] 10.1.1.1 Gi0/0",
          "OSPF IA 10.0.3.0/24 [110/3] 10.1.1.1 Gi0/0", "Connected 10.1.1.0/24 [0/0] 0.0.0.0 Gi0/0",
          "Connected 10.1.255.1/32 [0/0] 0.0.0.0 Loopback0", "OSPF IA 10.2.1.0/24 [110/4] 10.1.1.1 Gi0/0",
          "OSPF IA 10.3.1.0/24 [110/4] 10.1.1.1 Gi0/0", "OSPF IA 10.3.255.1/32 [110/5] 10.1.1.1 Gi0/0"}},
        {"a totally stubby area: the default alone",
         "",
         "T1",
         {"OSPF IA 0.0.0.0/0 [110/2] 10.2.1.1 Gi0/0", "Connected 10.2.1.0/24 [0/0] 0.0.0.0 Gi0/0"}},
        {"an NSSA: every summary, no default, no external route of the domain",
         "",
         "N1",
         {"OSPF IA 3.3.3.3/32 [110/3] 10.3.1.1 Gi0/0", "OSPF IA 10.0.1.0/24 [110/3] 10.3.1.1 Gi0/0",
          "OSPF IA 10.0.2.0/24 [110/3] 10.3.1.1 Gi0/0", "OSPF IA 10.0.3.0/24 [110/2] 10.3.1.1 Gi0/0",
          "OSPF IA 10.1.1.0/24 [110/4] 10.3.1.1 Gi0/0", "OSPF IA 10.1.255.1/32 [110/5] 10.3.1.1 Gi0/0",
          "OSPF IA 10.2.1.0/24 [110/4] 10.3.1.1 Gi0/0", "Connected 10.3.1.0/24 [0/0] 0.0.0.0 Gi0/0",
          "Connected 10.3.255.1/32 [0/0] 0.0.0.0 Loopback0", "Static 172.20.0.0/16 [1/0] 198.51.100.2 Gi0/1",
          "Connected 198.51.100.0/30 [0/0] 0.0.0.0 Gi0/1"}},
        {"an NSSA whose border router announces the default",
         " default-information-originate",
         "N1",
         {"OSPF N2 0.0.0.0/0 [110/1] 10.3.1.1 Gi0/0"},
         true},
        {"a totally stubby NSSA", " no-summary", "N1", {"OSPF IA 0.0.0.0/0 [110/2] 10.3.1.1 Gi0/0"}, true},
        {"the NSSA's border router: N2 inside, E2 of the domain",
         "",
         "N",
         {"OSPF 10.3.255.1/32 [110/2] 10.3.1.2 Gi0/1", "OSPF N2 172.20.0.0/16 [110/20] 10.3.1.2 Gi0/1",
          "OSPF E2 192.168.100.0/24 [110/20] 10.0.3.2 Gi0/0"},
         true},
        {"the backbone: the NSSA route translated by N, reached through the forwarding address",
         "",
         "C",
         {"OSPF IA 10.3.255.1/32 [110/3] 10.0.3.1 Gi0/2", "OSPF E2 172.20.0.0/16 [110/20] 10.0.3.1 Gi0/2"},
         true},
    };
    // Tests the text that routes() builds. "OSPF E" and "OSPF N" catch both external types, while
    // "OSPF IA" and plain "OSPF" lines match neither. The spaces and "/0" around the default keep
    // out connected routes, whose next hop is also 0.0.0.0. The forwarding address counts only as
    // an OSPF route, so N1's own connected loopback is dropped.
    const auto ofInterest = [](const std::string& line) {
        return line.rfind("OSPF E", 0) == 0 || line.rfind("OSPF N", 0) == 0 ||
               line.find(" 0.0.0.0/0 ") != std::string::npos ||
               (line.rfind("OSPF", 0) == 0 && line.find(" 10.3.255.1/32 ") != std::string::npos);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(stubNetwork(c.nExtra));
        std::vector<std::string> got = routes(c.router);
        // Unfiltered cases compare the full table, so a route that should have stayed out of the
        // area fails them too.
        if (c.externalOnly)
            std::erase_if(got, [&](const std::string& line) { return !ofInterest(line); });
        EXPECT_EQ(got, c.expected);
    }
}

// Area 1 is a stub area on A only: A and B form no neighbourship, so neither learns the other's loopback.
TEST_F(OspfStubAreasTest, NeighboursMustAgreeOnTheAreaKind) {
    // Stops inside the address; each router adds its last octet and the mask.
    const std::string itf = "interface Gi0/0\n ip address 10.1.1.";
    load({{"a.cfg", "hostname A\n" + itf +
                        "1 255.255.255.0\ninterface Loopback0\n ip address 1.1.1.1 255.255.255.255\n"
                        "router ospf 1\n network 0.0.0.0 255.255.255.255 area 1\n area 1 stub\n"},
          {"b.cfg", "hostname B\n" + itf +
                        "2 255.255.255.0\nrouter ospf 1\n network 0.0.0.0 255.255.255.255 area 1\n"}});
    EXPECT_EQ(routes("B"), std::vector<std::string>{"Connected 10.1.1.0/24 [0/0] 0.0.0.0 Gi0/0"});
}

// The sample case of a stub, a totally stubby and an NSSA area: its live tables were worked out by hand, and
// the flood writes them byte for byte.
TEST_F(OspfStubAreasTest, SampleCaseFloodsToItsLiveTablesByteForByte) {
    const std::filesystem::path sample =
        std::filesystem::path(SUITE_SAMPLE_CATALOGUE) / "Campus" / "StubAreas";
    load(configsIn(sample / "ConfigFile"));
    // Writes the tables into SimulationRoutingTable under the temporary folder, where the loop
    // below reads them; without them there is nothing to compare, hence the assertion.
    ASSERT_TRUE(graph().flood(dir.Path(), true, nullptr, true));
    size_t compared = 0;
    for (const auto& live : std::filesystem::directory_iterator(sample / "RoutingTable")) {
        const std::string name = live.path().filename().string();
        // A stored name counts up to its first '$': "R1$x" gives the key "R1", compared with the
        // written file "R1$". A name without '$' is used whole.
        const std::string key = name.substr(0, name.find('$'));
        SCOPED_TRACE(key);
        EXPECT_EQ(dir.Read("SimulationRoutingTable/" + key + "$"),
                  testsupport::ReadFile(live.path().string()));
        ++compared;
    }
    // The loop walks the stored tables, not the routers, so an empty folder or a router without a
    // stored table would otherwise pass unnoticed.
    EXPECT_EQ(compared, graph().nodes().size());
}
