#include "feedmill/NetInfoGen.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class NetInfoGenTest : public ::testing::Test {
protected:
    void TearDown() override { NetInfoGen::Destroy(); }

    Device* parse(const std::string& text, int maxLineLength = 1000) {
        NetInfoGen* gen = NetInfoGen::Instance();
        gen->setGNI(&gni);
        return gen->ParseAndAddDevice(dir.write("cfg" + std::to_string(files++), text), nullptr,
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
    EXPECT_EQ(NetInfoGen::Instance()->ParseAndAddDevice(dir.path(), nullptr, 1000), nullptr);
    EXPECT_TRUE(gni.devices().empty());
    NetInfoGen::Instance()->setGNI(nullptr);
    EXPECT_EQ(NetInfoGen::Instance()->ParseAndAddDevice(dir.write("c", "hostname R9\n"), nullptr, 1000),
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
