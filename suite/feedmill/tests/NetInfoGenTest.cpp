#include "feedmill/NetInfoGen.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

class NetInfoGenTest : public ::testing::Test {
protected:
    void TearDown() override { NetInfoGen::Destroy(); }

    Device* parse(const std::string& text, int maxLineLength = 1000) {
        NetInfoGen* gen = NetInfoGen::Instance();
        gen->setGNI(&gni);
        return gen->ParseAndAddDevice(dir.Write("cfg" + std::to_string(files++), text), nullptr,
                                      maxLineLength);
    }

    TempFolder dir;
    GlobalNetworkInfo gni;
    int files = 0;
};

} // namespace

TEST_F(NetInfoGenTest, ReadsHostnameInterfacesStaticRoutesAndOspf) {
    Device* d =
        parse("!\r\nhostname R1\r\n!\r\n"
              "interface GigabitEthernet0/0\r\n description uplink\r\n ip address 10.0.12.1 255.255.255.0\r\n"
              " ip ospf cost 7\r\n no shutdown\r\n!\r\n"
              "interface Serial0/1\r\n ip address 10.0.13.1 255.255.255.252\r\n shutdown\r\n!\r\n"
              "router ospf 1\r\n network 10.0.0.0 0.0.255.255 area 0\r\n network 1.1.1.1 0.0.0.0 area "
              "0.0.0.2\r\n!\r\n"
              "ip route 192.168.0.0 255.255.0.0 10.0.12.2\r\n"
              "ip route 172.16.5.9 255.255.255.0 Serial0/1 200\r\n"
              "ip route 0.0.0.0 0.0.0.0 GigabitEthernet0/0 10.0.12.9 250\r\nend\r\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hostname, "R1");
    ASSERT_EQ(d->interfaces.size(), 2u);
    const Interface& gi = d->interfaces[0];
    EXPECT_EQ(gi.name, "GigabitEthernet0/0");
    EXPECT_EQ(gi.address.textForm(), "10.0.12.1");
    EXPECT_EQ(IpAddress::getMaskLength(gi.mask), 24);
    EXPECT_TRUE(gi.isUp());
    EXPECT_EQ(gi.effectiveOspfCost(), 7u);
    EXPECT_FALSE(d->interfaces[1].isUp());
    EXPECT_EQ(d->interfaces[1].effectiveOspfCost(), 64u);
    ASSERT_EQ(d->ospfNetworks.size(), 2u);
    EXPECT_EQ(d->ospfNetworks[1].area, 2u);
    EXPECT_EQ(d->ospfArea(gi), 0u);
    ASSERT_EQ(d->staticRoutes.size(), 3u);
    EXPECT_EQ(d->staticRoutes[0].nextHop.textForm(), "10.0.12.2");
    EXPECT_EQ(d->staticRoutes[0].distance, 1);
    EXPECT_EQ(d->staticRoutes[1].prefix.textForm(), "172.16.5.0"); // host bits dropped
    EXPECT_EQ(d->staticRoutes[1].interfaceName, "Serial0/1");
    EXPECT_EQ(d->staticRoutes[1].distance, 200);
    EXPECT_EQ(d->staticRoutes[2].interfaceName, "GigabitEthernet0/0");
    EXPECT_EQ(d->staticRoutes[2].nextHop.textForm(), "10.0.12.9");
    EXPECT_EQ(NetInfoGen::Instance()->configType(), NetInfoGen::ConfigType::Ios);
    NetInfoGen::Instance()->clearConfigType();
    EXPECT_EQ(NetInfoGen::Instance()->configType(), NetInfoGen::ConfigType::Unknown);
}

TEST_F(NetInfoGenTest, SkipsWhatItCannotReadAndKeepsTheRest) {
    Device* d = parse(
        "hostname R2\n"
        "interface Gi0/0\n ip address 10.0.0.300 255.255.255.0\n ip address 10.0.0.1 255.0.255.0\n"
        "interface Gi0/1\n ip address 10.0.1.1 255.255.255.0\n" +
        std::string(2000, 'x') + "\n" + "ip route 1.2.3.0 255.255.255.0" + std::string(1, '\0') + " 9\n" +
        "ip route 10.9.0.0 255.255.0.0 10.0.1.2 999\n"
        "ip route 10.8.0.0 255.255.0.0 10.0.1.2 5\n");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->interfaces[0].hasAddress);
    EXPECT_TRUE(d->interfaces[1].isUp());
    ASSERT_EQ(d->staticRoutes.size(), 1u);
    EXPECT_EQ(d->staticRoutes[0].distance, 5);
}

TEST_F(NetInfoGenTest, ForeignFilesAndFoldersAddNoDevice) {
    EXPECT_EQ(parse(std::string("\x7f"
                                "ELF\x02\x01\x01\0\0\0",
                                10)),
              nullptr);
    EXPECT_EQ(parse("just some notes\nabout the network\n"), nullptr);
    EXPECT_EQ(NetInfoGen::Instance()->ParseAndAddDevice(dir.Path(), nullptr, 1000), nullptr);
    EXPECT_TRUE(gni.devices().empty());
    NetInfoGen::Instance()->setGNI(nullptr);
    EXPECT_EQ(NetInfoGen::Instance()->ParseAndAddDevice(dir.Write("c", "hostname R9\n"), nullptr, 1000),
              nullptr);
}

TEST_F(NetInfoGenTest, LineLimitCountsCharactersBeforeTheLineEnd) {
    auto padded = [](std::string text, size_t length) {
        return text + std::string(length - text.size(), ' ');
    };
    Device* d =
        parse(padded("hostname R7", 1000) + "\r\n" + padded("interface Gi0/1", 1001) + "\r\n" +
              "interface Gi0/0\n" + std::string(100000, ' ') + "shutdown\n" + padded("hostname R8", 1001));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hostname, "R7");
    ASSERT_EQ(d->interfaces.size(), 1u);
    EXPECT_EQ(d->interfaces[0].name, "Gi0/0");
    EXPECT_FALSE(d->interfaces[0].shutdown);
}

TEST_F(NetInfoGenTest, ReadsAreaRangesRedistributionAndPassiveInterfaces) {
    Device* d = parse("hostname B\n"
                      "router ospf 1\n"
                      " area 1 range 172.16.0.0 255.255.0.0\n"
                      " area 0.0.0.2 range 10.2.9.9 255.255.0.0\n"
                      " no compatible rfc1583\n"
                      " redistribute static metric-type 1 subnets metric 7\n"
                      " redistribute connected\n"
                      " default-information originate always metric 3\n"
                      " passive-interface default\n"
                      " no passive-interface Gi0/0\n"
                      " passive-interface Gi0/2\n"
                      "interface Gi0/0\ninterface Gi0/1\ninterface Gi0/2\n");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->ospfRanges.size(), 2u);
    EXPECT_EQ(d->ospfRanges[0].area, 1u);
    EXPECT_EQ(d->ospfRanges[1].area, 2u);
    EXPECT_EQ(d->ospfRanges[1].prefix.textForm(), "10.2.0.0"); // host bits dropped
    EXPECT_FALSE(d->rfc1583Compatible);
    ASSERT_TRUE(d->redistributeStatic && d->redistributeConnected && d->defaultOriginate);
    EXPECT_TRUE(d->redistributeStatic->subnets);
    EXPECT_EQ(d->redistributeStatic->metric, 7u);
    EXPECT_EQ(d->redistributeStatic->metricType, 1);
    EXPECT_FALSE(d->redistributeConnected->subnets);
    EXPECT_EQ(d->redistributeConnected->metric, 20u); // the defaults
    EXPECT_EQ(d->redistributeConnected->metricType, 2);
    EXPECT_TRUE(d->defaultOriginate->always);
    EXPECT_EQ(d->defaultOriginate->metric, 3u);
    EXPECT_EQ(d->defaultOriginate->metricType, 2);
    EXPECT_FALSE(d->isPassive(d->interfaces[0]));
    EXPECT_TRUE(d->isPassive(d->interfaces[1]));
    EXPECT_TRUE(d->isPassive(d->interfaces[2]));
    EXPECT_TRUE(parse("hostname C\nrouter ospf 1\n compatible rfc1583\n")->rfc1583Compatible);
    EXPECT_EQ(parse("hostname D\nrouter ospf 1\n default-information originate\n")->defaultOriginate->metric,
              1u);
}

TEST_F(NetInfoGenTest, SkipsOspfLinesItCannotRead) {
    for (const char* line : {" area 1 range 172.16.0.0 255.0.255.0", " area x range 172.16.0.0 255.255.0.0",
                             " area 1 range 172.16.0.0 255.255.0.0 not-advertise", " redistribute bgp 65000",
                             " redistribute static metric", " redistribute static metric 16777215",
                             " redistribute static metric-type 3", " redistribute static route-map X",
                             " redistribute connected always", " default-information originate subnets",
                             " passive-interface", " no passive-interface default", " compatible rfc2328"}) {
        SCOPED_TRACE(line);
        Device* d = parse("hostname R\nrouter ospf 1\n" + std::string(line) + "\n");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->ospfRanges.empty());
        EXPECT_FALSE(d->redistributes());
        EXPECT_FALSE(d->passiveByDefault || !d->passiveInterfaces.empty() || !d->activeInterfaces.empty());
        EXPECT_TRUE(d->rfc1583Compatible);
    }
    // Outside the OSPF block the same commands are no OSPF commands.
    EXPECT_FALSE(parse("hostname R\nredistribute static\ninterface Gi0/0\n passive-interface default\n")
                     ->redistributes());
}

TEST_F(NetInfoGenTest, ReadsRouterIdAndStubAndNssaAreas) {
    Device* d =
        parse("hostname R\nrouter ospf 1\n router-id 9.9.9.9\n area 1 stub\n area 2 stub no-summary\n"
              " area 3 default-cost 7\n area 3 nssa default-information-originate no-summary\n"
              " area 4 nssa\n area 4 stub\n area 0 stub\n area 5 stub summary\n area 6 default-cost x\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ospfRouterId().textForm(), "9.9.9.9");
    using Kind = OspfAreaSettings::Kind;
    struct Case {
        uint32_t area;
        Kind kind;
        bool noSummary, defaultOriginate;
        uint32_t defaultCost;
    };
    for (const Case& c :
         {Case{1, Kind::Stub, false, false, 1}, Case{2, Kind::Stub, true, false, 1},
          Case{3, Kind::Nssa, true, true, 7}, Case{4, Kind::Stub, false, false, 1}, // given again
          Case{0, Kind::Normal, false, false, 1},                                   // the backbone
          Case{5, Kind::Normal, false, false, 1}, Case{6, Kind::Normal, false, false, 1}}) {
        SCOPED_TRACE(c.area);
        const OspfAreaSettings s = d->areaSettings(c.area);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.noSummary, c.noSummary);
        EXPECT_EQ(s.nssaDefaultOriginate, c.defaultOriginate);
        EXPECT_EQ(s.defaultCost, c.defaultCost);
    }
    EXPECT_EQ(d->ospfAreaSettings.count(0) + d->ospfAreaSettings.count(5) + d->ospfAreaSettings.count(6), 0u);
    // Without a configured id: the highest up loopback address, else the highest up address.
    Device* e = parse("hostname E\ninterface Gi0/0\n ip address 10.9.0.1 255.255.255.0\n"
                      "interface Loopback0\n ip address 1.1.1.1 255.255.255.255\n");
    EXPECT_EQ(e->ospfRouterId().textForm(), "1.1.1.1");
}
