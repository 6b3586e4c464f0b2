/*
 * Checks device naming, subnet building and the choice of OSPF area and cost on small models built
 * in memory. The addresses are written in hexadecimal, so 0x0A000001 is 10.0.0.1.
 */
#include "stockroom/GlobalNetworkInfo.h"
#include "stockroom/NetInfoGen4Subnets.h"

#include <gtest/gtest.h>

namespace {

// Makes an interface that is up unless shutdown is passed; a test that needs one without an
// address clears the flag afterwards.
Interface itf(const std::string& name, uint32_t address, int length, bool shutdown = false) {
    Interface i;
    i.name = name;
    i.address = IpAddress(address);
    i.mask = IpAddress::maskFromLength(length);
    i.hasAddress = true;
    i.shutdown = shutdown;
    return i;
}

} // namespace

TEST(GlobalNetworkInfoTest, PostProcessGivesEveryDeviceAUniqueName) {
    GlobalNetworkInfo gni;
    for (const char* name : {"R1", "R1", "", "R1"}) {
        Device& d = gni.addDevice();
        d.hostname = name;
        d.configPath = "/cases/k/ConfigFile/edge.cfg";
    }
    gni.addDevice().hostname = "R1-2";
    gni.postProcess(true);
    std::vector<std::string> names;
    for (const auto& d : gni.devices())
        names.push_back(d->hostname);
    // The second "R1" takes "R1-2" and the nameless device takes "edge" from its path. The fourth
    // finds "R1-2" taken and gets "R1-3", and the device really called "R1-2" has to become
    // "R1-2-2".
    EXPECT_EQ(names, (std::vector<std::string>{"R1", "R1-2", "edge", "R1-3", "R1-2-2"}));
}

TEST(GlobalNetworkInfoTest, SubnetsComeFromUpInterfacesOnly) {
    GlobalNetworkInfo gni;
    Device& a = gni.addDevice();
    a.interfaces = {itf("Gi0/0", 0x0A000001, 24), itf("Gi0/1", 0x0A000101, 24, true),
                    itf("Lo0", 0x01010101, 32)};
    Device& b = gni.addDevice();
    b.interfaces = {itf("Gi0/0", 0x0A000002, 24)};
    b.interfaces.push_back(itf("Gi0/2", 0x0A000202, 24));
    b.interfaces.back().hasAddress = false;
    NetInfoGen4Subnets::Instance()->setGNI(&gni);
    NetInfoGen4Subnets::Instance()->UpdateAllSubnets();
    // The builder outlives this test's model, so it must not keep pointing at it.
    NetInfoGen4Subnets::Instance()->setGNI(nullptr);
    ASSERT_EQ(gni.subnets().size(), 2u);
    EXPECT_EQ(gni.subnets()[0].address.textForm(), "1.1.1.1");
    EXPECT_EQ(gni.subnets()[1].address.textForm(), "10.0.0.0");
    ASSERT_EQ(gni.subnets()[1].members.size(), 2u);
    // Members follow device order, so the second one belongs to device b, at index 1.
    EXPECT_EQ(gni.subnets()[1].members[1].device, 1u);
}

TEST(GlobalNetworkInfoTest, OspfRunsOnUpInterfacesCoveredByANetworkStatement) {
    Device d;
    d.ospfEnabled = true;
    d.ospfNetworks = {{IpAddress(0x0A000000), 0x0000FFFF, 0}, {IpAddress(0x0A000000), 0x00FFFFFF, 7}};
    EXPECT_EQ(d.ospfArea(itf("Gi0/0", 0x0A000001, 24)), 0u);
    EXPECT_EQ(d.ospfArea(itf("Gi0/1", 0x0A050001, 24)), 7u);
    EXPECT_EQ(d.ospfArea(itf("Gi0/2", 0x0B000001, 24)), std::nullopt);
    EXPECT_EQ(d.ospfArea(itf("Gi0/3", 0x0A000001, 24, true)), std::nullopt);
    d.ospfEnabled = false;
    EXPECT_EQ(d.ospfArea(itf("Gi0/0", 0x0A000001, 24)), std::nullopt);
    for (auto [name, cost] : {std::pair{"Serial0/0", 64u},
                              {"Ethernet1", 10u},
                              {"FastEthernet0/0", 1u},
                              {"GigabitEthernet0/1", 1u},
                              {"Loopback0", 1u}})
        EXPECT_EQ(itf(name, 1, 32).effectiveOspfCost(), cost) << name;
}
