#include "support/FloodFixture.h"

namespace {

// Area 1 (X with two LANs, the second of cost 5) hangs off the backbone (C) through the border routers B1 and
// B2; M joins area 1 to area 2 (Z) without touching area 0. Every link costs 1.
const Configs kAreas = {
    {"b1.cfg", "hostname B1\n"
               "interface Gi0/0\n ip address 10.1.1.2 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.1.1 255.255.255.0\n"
               "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
    {"b2.cfg", "hostname B2\n"
               "interface Gi0/0\n ip address 10.1.2.2 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.2.1 255.255.255.0\n"
               "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
    {"c.cfg", "hostname C\n"
              "interface Gi0/0\n ip address 10.0.1.2 255.255.255.0\n"
              "interface Gi0/1\n ip address 10.0.2.2 255.255.255.0\n"
              "interface Lo0\n ip address 3.3.3.3 255.255.255.255\n"
              "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n"},
    {"m.cfg", "hostname M\n"
              "interface Gi0/0\n ip address 10.1.3.2 255.255.255.0\n"
              "interface Gi0/1\n ip address 10.2.1.1 255.255.255.0\n"
              "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n network 10.2.0.0 0.0.255.255 area 2\n"},
    {"x.cfg", "hostname X\n"
              "interface Gi0/0\n ip address 10.1.1.1 255.255.255.0\n"
              "interface Gi0/1\n ip address 10.1.2.1 255.255.255.0\n"
              "interface Gi0/2\n ip address 172.16.1.1 255.255.255.0\n"
              "interface Gi0/3\n ip address 172.16.2.1 255.255.255.0\n ip ospf cost 5\n"
              "interface Gi0/4\n ip address 10.1.3.1 255.255.255.0\n"
              "router ospf 1\n network 0.0.0.0 255.255.255.255 area 1\n"},
    {"z.cfg", "hostname Z\n"
              "interface Gi0/0\n ip address 10.2.1.2 255.255.255.0\n"
              "interface Lo0\n ip address 9.9.9.9 255.255.255.255\n"
              "router ospf 1\n network 0.0.0.0 255.255.255.255 area 2\n"},
};

// Two boundary routers in area 0: A1 is 1 from R and 2 from T, A2 is 2 from both. A1 redistributes its static
// routes (type 2, metric 20) and, without `subnets`, its connected networks outside OSPF (metric 50), and
// originates the default route it has; A2 redistributes its static routes and its connected LAN as type 1 of
// metric 5, and has no default route to originate.
const Configs kExternal = {
    {"a1.cfg", "hostname A1\n"
               "interface Gi0/0\n ip address 10.0.11.2 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.21.2 255.255.255.0\n"
               "interface Gi0/2\n ip address 203.0.113.1 255.255.255.252\n"
               "interface Gi0/3\n ip address 172.20.0.1 255.255.0.0\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n redistribute static subnets\n"
               " redistribute connected metric 50\n default-information originate\n"
               "ip route 192.168.1.0 255.255.255.0 203.0.113.2\n"
               "ip route 192.168.2.0 255.255.255.0 203.0.113.2\n"
               "ip route 0.0.0.0 0.0.0.0 203.0.113.2\n"},
    {"a2.cfg", "hostname A2\n"
               "interface Gi0/0\n ip address 10.0.12.2 255.255.255.0\n"
               "interface Gi0/1\n ip address 10.0.22.2 255.255.255.0\n"
               "interface Gi0/2\n ip address 192.168.2.1 255.255.255.0\n"
               "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n redistribute static subnets\n"
               " redistribute connected subnets metric 5 metric-type 1\n default-information originate\n"
               "ip route 192.168.1.0 255.255.255.0 192.168.2.2\n"
               "ip route 192.168.3.0 255.255.255.0 192.168.2.2\n"},
    {"r.cfg", "hostname R\n"
              "interface Gi0/0\n ip address 10.0.11.1 255.255.255.0\n"
              "interface Gi0/1\n ip address 10.0.12.1 255.255.255.0\n ip ospf cost 2\n"
              "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
    {"t.cfg", "hostname T\n"
              "interface Gi0/0\n ip address 10.0.21.1 255.255.255.0\n ip ospf cost 2\n"
              "interface Gi0/1\n ip address 10.0.22.1 255.255.255.0\n ip ospf cost 2\n"
              "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n"},
};

// Replaces the first occurrence of `from` in the named configuration.
Configs edited(Configs configs, const std::string& file, const std::string& from, const std::string& to) {
    std::string& text = configs.at(file);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return configs;
}

class OspfAreasTest : public FloodFixture {};

} // namespace

TEST_F(OspfAreasTest, BorderRoutersCarryEachAreaIntoTheOthersWithEqualCostPaths) {
    load(kAreas);
    // C: the networks of area 1 at the cost B1 or B2 announces plus 1; both tie except for the links to them.
    EXPECT_EQ(routes("C"), (std::vector<std::string>{
                               "Connected 3.3.3.3/32 [0/0] 0.0.0.0 Lo0",
                               "Connected 10.0.1.0/24 [0/0] 0.0.0.0 Gi0/0",
                               "Connected 10.0.2.0/24 [0/0] 0.0.0.0 Gi0/1",
                               "OSPF IA 10.1.1.0/24 [110/2] 10.0.1.1 Gi0/0",
                               "OSPF IA 10.1.2.0/24 [110/2] 10.0.2.1 Gi0/1",
                               "OSPF IA 10.1.3.0/24 [110/3] 10.0.1.1 Gi0/0",
                               "OSPF IA 10.1.3.0/24 [110/3] 10.0.2.1 Gi0/1",
                               "OSPF IA 172.16.1.0/24 [110/3] 10.0.1.1 Gi0/0",
                               "OSPF IA 172.16.1.0/24 [110/3] 10.0.2.1 Gi0/1",
                               "OSPF IA 172.16.2.0/24 [110/7] 10.0.1.1 Gi0/0",
                               "OSPF IA 172.16.2.0/24 [110/7] 10.0.2.1 Gi0/1",
                           })); // nothing of area 2: M is no border router
    EXPECT_EQ(routes("X"), (std::vector<std::string>{
                               "OSPF IA 3.3.3.3/32 [110/3] 10.1.1.2 Gi0/0",
                               "OSPF IA 3.3.3.3/32 [110/3] 10.1.2.2 Gi0/1",
                               "OSPF IA 10.0.1.0/24 [110/2] 10.1.1.2 Gi0/0",
                               "OSPF IA 10.0.2.0/24 [110/2] 10.1.2.2 Gi0/1",
                               "Connected 10.1.1.0/24 [0/0] 0.0.0.0 Gi0/0",
                               "Connected 10.1.2.0/24 [0/0] 0.0.0.0 Gi0/1",
                               "Connected 10.1.3.0/24 [0/0] 0.0.0.0 Gi0/4",
                               "Connected 172.16.1.0/24 [0/0] 0.0.0.0 Gi0/2",
                               "Connected 172.16.2.0/24 [0/0] 0.0.0.0 Gi0/3",
                           }));
    // A border router keeps its intra-area routes although the other border router announces them too.
    EXPECT_EQ(routesTo("B1", "172.16.2.0/24"),
              (std::vector<std::string>{"OSPF 172.16.2.0/24 [110/6] 10.1.1.1 Gi0/0"}));
    // M is in areas 1 and 2: it learns both, but passes nothing between them, so Z learns nothing.
    EXPECT_EQ(routesTo("M", "9.9.9.9/32"),
              (std::vector<std::string>{"OSPF 9.9.9.9/32 [110/2] 10.2.1.2 Gi0/1"}));
    EXPECT_EQ(routesTo("M", "3.3.3.3/32"),
              (std::vector<std::string>{"OSPF IA 3.3.3.3/32 [110/4] 10.1.3.1 Gi0/0"}));
    EXPECT_EQ(routes("Z"), (std::vector<std::string>{
                               "Connected 9.9.9.9/32 [0/0] 0.0.0.0 Lo0",
                               "Connected 10.2.1.0/24 [0/0] 0.0.0.0 Gi0/0",
                           }));
}

// B1 announces 172.16.0.0/16 in place of X's LANs (cost 2 and 6); B2 still announces the LANs themselves.
TEST_F(OspfAreasTest, AreaRangeIsOneSummaryAndADiscardRouteOnItsBorderRouter) {
    const std::string range = " network 10.0.0.0 0.0.255.255 area 0\n area 1 range 172.16.0.0 255.255.0.0\n";
    struct Case {
        const char* extra;
        std::string discard, atC;
    };
    for (const Case& c : {Case{"", "[110/2]", "[110/3]"},                            // RFC 1583: the smallest
                          Case{" no compatible rfc1583\n", "[110/6]", "[110/7]"}}) { // the largest
        SCOPED_TRACE(c.extra);
        load(edited(kAreas, "b1.cfg", " network 10.0.0.0 0.0.255.255 area 0\n", range + c.extra));
        EXPECT_EQ(routesTo("B1", "172.16.0.0/16"),
                  (std::vector<std::string>{"OSPF 172.16.0.0/16 " + c.discard + " 0.0.0.0 Null0"}));
        EXPECT_EQ(routesTo("C", "172.16.0.0/16"),
                  (std::vector<std::string>{"OSPF IA 172.16.0.0/16 " + c.atC + " 10.0.1.1 Gi0/0"}));
        EXPECT_EQ(routesTo("C", "172.16.1.0/24"),
                  (std::vector<std::string>{"OSPF IA 172.16.1.0/24 [110/3] 10.0.2.1 Gi0/1"}));
    }
    // B2 learns the range over the backbone and passes it into area 1, where X takes it from B2 only.
    EXPECT_EQ(routesTo("B2", "172.16.0.0/16"),
              (std::vector<std::string>{"OSPF IA 172.16.0.0/16 [110/8] 10.0.2.2 Gi0/1"}));
    EXPECT_EQ(routesTo("X", "172.16.0.0/16"),
              (std::vector<std::string>{"OSPF IA 172.16.0.0/16 [110/9] 10.1.2.2 Gi0/1"}));
}

TEST_F(OspfAreasTest, ExternalRoutesFollowTheirTypeMetricAndCostToTheBoundaryRouter) {
    load(kExternal);
    EXPECT_EQ(routes("R"),
              (std::vector<std::string>{
                  "OSPF E2 0.0.0.0/0 [110/1] 10.0.11.2 Gi0/0",
                  "Connected 10.0.11.0/24 [0/0] 0.0.0.0 Gi0/0",
                  "Connected 10.0.12.0/24 [0/0] 0.0.0.0 Gi0/1",
                  "OSPF 10.0.21.0/24 [110/2] 10.0.11.2 Gi0/0",
                  "OSPF 10.0.22.0/24 [110/3] 10.0.12.2 Gi0/1",
                  "OSPF E2 172.20.0.0/16 [110/50] 10.0.11.2 Gi0/0",  // classful: no `subnets` needed
                  "OSPF E2 192.168.1.0/24 [110/20] 10.0.11.2 Gi0/0", // the nearer of two equal E2
                  "OSPF E1 192.168.2.0/24 [110/7] 10.0.12.2 Gi0/1",  // E1 (5 + 2) before E2
                  "OSPF E2 192.168.3.0/24 [110/20] 10.0.12.2 Gi0/1",
              })); // 203.0.113.0/30 is a subnet, left out without `subnets`
    EXPECT_EQ(routesTo("T", "192.168.1.0/24"), (std::vector<std::string>{
                                                   "OSPF E2 192.168.1.0/24 [110/20] 10.0.21.2 Gi0/0",
                                                   "OSPF E2 192.168.1.0/24 [110/20] 10.0.22.2 Gi0/1",
                                               })); // both boundary routers 2 away: equal cost
    EXPECT_EQ(routesTo("T", "192.168.2.0/24"),
              (std::vector<std::string>{"OSPF E1 192.168.2.0/24 [110/7] 10.0.22.2 Gi0/1"}));
    // A boundary router keeps its own routes and learns the other's.
    EXPECT_EQ(routesTo("A1", "0.0.0.0/0"),
              (std::vector<std::string>{"Static 0.0.0.0/0 [1/0] 203.0.113.2 Gi0/2"}));
    EXPECT_EQ(routesTo("A2", "0.0.0.0/0"),
              (std::vector<std::string>{"OSPF E2 0.0.0.0/0 [110/1] 10.0.12.1 Gi0/0"}));
}

TEST_F(OspfAreasTest, DefaultRouteIsOriginatedWhileOwnedOrAlways) {
    struct Case {
        const char* name;
        Configs configs;
        std::vector<std::string> atT;
    };
    const Case cases[] = {
        {"A1 has a default route, A2 has none", kExternal, {"OSPF E2 0.0.0.0/0 [110/1] 10.0.21.2 Gi0/0"}},
        {"A2 always",
         edited(kExternal, "a2.cfg", "default-information originate\n",
                "default-information originate always\n"),
         {"OSPF E2 0.0.0.0/0 [110/1] 10.0.21.2 Gi0/0", "OSPF E2 0.0.0.0/0 [110/1] 10.0.22.2 Gi0/1"}},
        {"A2 always, of type 1 and metric 3",
         edited(kExternal, "a2.cfg", "default-information originate\n",
                "default-information originate metric-type 1 always metric 3\n"),
         {"OSPF E1 0.0.0.0/0 [110/5] 10.0.22.2 Gi0/1"}},
        {"no default route on A1",
         edited(kExternal, "a1.cfg", "ip route 0.0.0.0 0.0.0.0 203.0.113.2\n", ""),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.configs);
        EXPECT_EQ(routesTo("T", "0.0.0.0/0"), c.atT);
    }
}

// A - B - C in area 0; B's side of the link to C, or every interface of B but the one to A, is passive.
TEST_F(OspfAreasTest, PassiveInterfacesAnnounceTheirNetworkButFormNoNeighbourship) {
    const auto line = [](const std::string& bOspf) {
        const std::string ospf = "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n";
        return Configs{
            {"a.cfg", "hostname A\ninterface Gi0/0\n ip address 10.0.1.1 255.255.255.0\n" + ospf},
            {"b.cfg", "hostname B\ninterface Gi0/0\n ip address 10.0.1.2 255.255.255.0\n"
                      "interface Gi0/1\n ip address 10.0.2.1 255.255.255.0\n"
                      "interface Gi0/2\n ip address 10.0.3.1 255.255.255.0\n" +
                          ospf + bOspf},
            {"c.cfg", "hostname C\ninterface Gi0/0\n ip address 10.0.2.2 255.255.255.0\n"
                      "interface Lo0\n ip address 3.3.3.3 255.255.255.255\n" +
                          ospf},
        };
    };
    const std::vector<std::string> fromB = {"Connected 10.0.1.0/24 [0/0] 0.0.0.0 Gi0/0",
                                            "OSPF 10.0.2.0/24 [110/2] 10.0.1.2 Gi0/0",
                                            "OSPF 10.0.3.0/24 [110/2] 10.0.1.2 Gi0/0"};
    struct Case {
        std::string bOspf;
        std::vector<std::string> atA;
    };
    const Case cases[] = {
        {" passive-interface Gi0/1\n", fromB},
        {" passive-interface default\n no passive-interface Gi0/0\n", fromB},
        {" passive-interface Gi0/1\n no passive-interface Gi0/1\n",
         {"OSPF 3.3.3.3/32 [110/3] 10.0.1.2 Gi0/0", fromB[0], fromB[1], fromB[2]}},
        {" passive-interface default\n", {fromB[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bOspf);
        load(line(c.bOspf));
        EXPECT_EQ(routes("A"), c.atA);
    }
    load(line(cases[0].bOspf));
    EXPECT_EQ(routes("C"), (std::vector<std::string>{"Connected 3.3.3.3/32 [0/0] 0.0.0.0 Lo0",
                                                     "Connected 10.0.2.0/24 [0/0] 0.0.0.0 Gi0/0"}));
}

// 198.51.100.0/24 is known to X from four sources at once: B1's network in area 1 (intra-area), C's network
// in area 0 (inter-area), B2's connected network redistributed as type 1 and C's static route redistributed
// as type 2. Taking the best source away each time shows the next.
TEST_F(OspfAreasTest, IntraBeforeInterBeforeExternalType1BeforeType2) {
    Configs all = kAreas;
    all["b1.cfg"] += "interface Gi0/5\n ip address 198.51.100.1 255.255.255.0\n"
                     "router ospf 1\n network 198.51.100.0 0.0.0.255 area 1\n";
    all["c.cfg"] += "interface Gi0/5\n ip address 198.51.100.3 255.255.255.0\n"
                    "interface Gi0/9\n ip address 203.0.113.1 255.255.255.252\n"
                    "router ospf 1\n redistribute static subnets\n"
                    "ip route 198.51.100.0 255.255.255.0 203.0.113.2\n";
    all["b2.cfg"] += "interface Gi0/5\n ip address 198.51.100.2 255.255.255.0\n"
                     "router ospf 1\n redistribute connected subnets metric 100 metric-type 1\n";
    const Configs noIntra =
        edited(all, "b1.cfg", " ip address 198.51.100.1", " shutdown\n ip address 198.51.100.1");
    const Configs noInter =
        edited(noIntra, "c.cfg", " ip address 198.51.100.3", " shutdown\n ip address 198.51.100.3");
    const Configs noE1 =
        edited(noInter, "b2.cfg", " ip address 198.51.100.2", " shutdown\n ip address 198.51.100.2");
    struct Case {
        const char* name;
        const Configs& configs;
        std::vector<std::string> atX;
    };
    const Case cases[] = {
        {"intra-area", all, {"OSPF 198.51.100.0/24 [110/2] 10.1.1.2 Gi0/0"}},
        {"inter-area",
         noIntra,
         {"OSPF IA 198.51.100.0/24 [110/3] 10.1.1.2 Gi0/0",
          "OSPF IA 198.51.100.0/24 [110/3] 10.1.2.2 Gi0/1"}},
        {"external type 1", noInter, {"OSPF E1 198.51.100.0/24 [110/101] 10.1.2.2 Gi0/1"}},
        {"external type 2", // C is reached through both border routers at cost 2
         noE1,
         {"OSPF E2 198.51.100.0/24 [110/20] 10.1.1.2 Gi0/0",
          "OSPF E2 198.51.100.0/24 [110/20] 10.1.2.2 Gi0/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.configs);
        EXPECT_EQ(routesTo("X", "198.51.100.0/24"), c.atX);
    }
}

// A caller that never worked out the subnets gets connected routes only, never a crash.
TEST(OspfDomainTest, ModelWithoutSubnetsFloodsConnectedRoutesOnly) {
    GlobalNetworkInfo gni;
    Device& d = gni.addDevice();
    d.hostname = "R";
    d.ospfEnabled = true;
    d.ospfNetworks.push_back({IpAddress(0), 0xFFFFFFFFu, 0});
    d.interfaces.push_back({"Gi0/0", IpAddress(0x0A000001u), 0xFFFFFF00u, true});
    d.redistributeConnected = OspfRedistribution{};
    Floodmap graph(&gni);
    ASSERT_TRUE(FloodmapGenerator::Instance()->genFloodmap(&graph));
    FloodmapGenerator::Destroy();
    EXPECT_EQ(graph.routingTable(0).GetRTEntryCount(), 1u);
}

// B1 reaches the boundary router A inside area 1 at cost 10, and over the backbone through B2 at 1 + 1:
// with RFC 1583 compatibility (the default) the cheaper entry wins whatever its area; without it the
// intra-area path through area 1 does.
TEST_F(OspfAreasTest, BoundaryRouterIsReachedByItsCheapestEntryOfAnyAreaUnderRfc1583) {
    const auto network = [](const std::string& metricType, const std::string& b1Extra) {
        return Configs{
            {"a.cfg", "hostname A\n"
                      "interface Gi0/0\n ip address 10.1.1.2 255.255.255.0\n ip ospf cost 10\n"
                      "interface Gi0/1\n ip address 10.1.2.1 255.255.255.0\n"
                      "interface Gi0/2\n ip address 203.0.113.1 255.255.255.252\n"
                      "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n"
                      " redistribute static subnets metric-type " +
                          metricType + "\nip route 192.168.9.0 255.255.255.0 Gi0/2\n"},
            {"b1.cfg",
             "hostname B1\n"
             "interface Gi0/0\n ip address 10.1.1.1 255.255.255.0\n ip ospf cost 10\n"
             "interface Gi0/1\n ip address 10.0.0.1 255.255.255.0\n"
             "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n network 10.0.0.0 0.0.0.255 area 0\n" +
                 b1Extra},
            {"b2.cfg",
             "hostname B2\n"
             "interface Gi0/0\n ip address 10.0.0.2 255.255.255.0\n"
             "interface Gi0/1\n ip address 10.1.2.2 255.255.255.0\n"
             "router ospf 1\n network 10.1.0.0 0.0.255.255 area 1\n network 10.0.0.0 0.0.0.255 area 0\n"},
        };
    };
    struct Case {
        const char* metricType;
        const char* b1Extra;
        std::string atB1;
    };
    const Case cases[] = {
        {"1", "", "OSPF E1 192.168.9.0/24 [110/22] 10.0.0.2 Gi0/1"},
        {"2", "", "OSPF E2 192.168.9.0/24 [110/20] 10.0.0.2 Gi0/1"},
        {"1", " no compatible rfc1583\n", "OSPF E1 192.168.9.0/24 [110/30] 10.1.1.2 Gi0/0"},
        {"2", " no compatible rfc1583\n", "OSPF E2 192.168.9.0/24 [110/20] 10.1.1.2 Gi0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.metricType + c.b1Extra);
        load(network(c.metricType, c.b1Extra));
        EXPECT_EQ(routesTo("B1", "192.168.9.0/24"), std::vector<std::string>{c.atB1});
    }
}

// C - B (backbone) - B - X - M (area 1) - M - Z (area 2); M's only backbone interface is its loopback, so it
// has no neighbour there: it takes B's summaries from area 1 and announces only its intra-area routes.
TEST_F(OspfAreasTest, BorderRouterWithoutBackboneNeighbourLearnsInEveryAreaAndPassesOnlyIntraAreaRoutes) {
    const std::string ospf =
        "router ospf 1\n network 10.0.0.0 0.0.255.255 area 0\n network 3.3.3.3 0.0.0.0 area 0\n"
        " network 1.1.1.1 0.0.0.0 area 0\n network 10.1.0.0 0.0.255.255 area 1\n"
        " network 10.2.0.0 0.0.255.255 area 2\n";
    load({
        {"c.cfg", "hostname C\ninterface Gi0/0\n ip address 10.0.0.2 255.255.255.0\n"
                  "interface Loopback0\n ip address 3.3.3.3 255.255.255.255\n" +
                      ospf},
        {"b.cfg", "hostname B\ninterface Gi0/0\n ip address 10.0.0.1 255.255.255.0\n"
                  "interface Gi0/1\n ip address 10.1.1.1 255.255.255.0\n" +
                      ospf},
        {"x.cfg", "hostname X\ninterface Gi0/0\n ip address 10.1.1.2 255.255.255.0\n"
                  "interface Gi0/1\n ip address 10.1.2.1 255.255.255.0\n" +
                      ospf},
        {"m.cfg", "hostname M\ninterface Gi0/0\n ip address 10.1.2.2 255.255.255.0\n"
                  "interface Gi0/1\n ip address 10.2.1.1 255.255.255.0\n"
                  "interface Loopback0\n ip address 1.1.1.1 255.255.255.255\n" +
                      ospf},
        {"z.cfg", "hostname Z\ninterface Gi0/0\n ip address 10.2.1.2 255.255.255.0\n" + ospf},
    });
    EXPECT_EQ(routes("M"), (std::vector<std::string>{
                               "Connected 1.1.1.1/32 [0/0] 0.0.0.0 Loopback0",
                               "OSPF IA 3.3.3.3/32 [110/4] 10.1.2.1 Gi0/0",
                               "OSPF IA 10.0.0.0/24 [110/3] 10.1.2.1 Gi0/0",
                               "OSPF 10.1.1.0/24 [110/2] 10.1.2.1 Gi0/0",
                               "Connected 10.1.2.0/24 [0/0] 0.0.0.0 Gi0/0",
                               "Connected 10.2.1.0/24 [0/0] 0.0.0.0 Gi0/1",
                           }));
    EXPECT_EQ(routes("Z"), (std::vector<std::string>{
                               "OSPF IA 1.1.1.1/32 [110/2] 10.2.1.1 Gi0/0",
                               "OSPF IA 10.1.1.0/24 [110/3] 10.2.1.1 Gi0/0",
                               "OSPF IA 10.1.2.0/24 [110/2] 10.2.1.1 Gi0/0",
                               "Connected 10.2.1.0/24 [0/0] 0.0.0.0 Gi0/0",
                           })); // nothing M learnt from B
    EXPECT_EQ(routesTo("X", "1.1.1.1/32"),
              (std::vector<std::string>{"OSPF IA 1.1.1.1/32 [110/2] 10.1.2.2 Gi0/1"}));
    EXPECT_EQ(routesTo("C", "10.2.1.0/24"),
              std::vector<std::string>{}); // B takes summaries from the backbone only
}
