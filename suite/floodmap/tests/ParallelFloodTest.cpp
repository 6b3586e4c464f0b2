#include "support/FloodFixture.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A network of `routers` routers in areas of 30: the first is the backbone, area 3 a stub area, area 5 a
// totally stubby one and area 7 an NSSA. The first two routers of every other area are its border routers.
// Each router links to two earlier ones of its area at costs 1 to 3, so many paths tie; every seventh
// redistributes a static route, every eleventh its connected LAN.
Configs generatedNetwork(int routers) {
    std::mt19937 random(7);
    std::vector<std::string> texts(routers), ospf(routers);
    std::vector<int> interfaces(routers, 0);
    auto addInterface = [&](int r, const std::string& address, int area, int cost) {
        const std::string name = "GigabitEthernet0/" + std::to_string(interfaces[r]++);
        texts[r] += "interface " + name + "\n ip address " + address + " 255.255.255.0\n ip ospf cost " +
                    std::to_string(cost) + "\n";
        ospf[r] += " network " + address + " 0.0.0.0 area " + std::to_string(area) + "\n";
    };
    int link = 0;
    auto connect = [&](int a, int b, int area) {
        const std::string net = "10." + std::to_string(link / 256) + "." + std::to_string(link % 256) + ".";
        ++link;
        const int cost = 1 + int(random() % 3);
        addInterface(a, net + "1", area, cost);
        addInterface(b, net + "2", area, cost);
    };
    const auto areaOf = [](int r) { return r / 30; };
    for (int r = 0; r < routers; ++r) {
        const int area = areaOf(r), first = area * 30;
        texts[r] = "hostname N" + std::to_string(r) + "\n";
        ospf[r] = "router ospf 1\n";
        if (area == 3 || area == 5)
            ospf[r] += std::string(" area ") + std::to_string(area) + " stub" +
                       (area == 5 ? " no-summary" : "") + "\n";
        if (area == 7)
            ospf[r] += " area 7 nssa\n";
        for (int k = 0; k < 2 && r > first; ++k)
            connect(r, first + int(random() % unsigned(r - first)), area);
        if (area > 0 && r - first < 2)
            connect(r, int(random() % 30), 0); // a border router's backbone link
        texts[r] += "interface Loopback0\n ip address 172.16." + std::to_string(r / 256) + "." +
                    std::to_string(r % 256) + " 255.255.255.255\n";
        ospf[r] += " network 172.16.0.0 0.0.255.255 area " + std::to_string(area) + "\n";
        if (r % 7 == 3) {
            ospf[r] += " redistribute static subnets metric-type " + std::to_string(1 + r % 2) + "\n";
            texts[r] += "ip route 192.168." + std::to_string(r % 256) + ".0 255.255.255.0 Loopback0\n";
        }
        if (r % 11 == 5) {
            texts[r] += "interface FastEthernet0/0\n ip address 100.0." + std::to_string(r % 256) +
                        ".1 255.255.255.0\n";
            ospf[r] += " redistribute connected subnets\n";
        }
    }
    Configs configs;
    for (int r = 0; r < routers; ++r)
        configs["n" + std::to_string(r) + ".cfg"] = texts[r] + ospf[r];
    return configs;
}

class ParallelFloodTest : public FloodFixture {
protected:
    // The bytes of every table a flood on this many threads writes, by file name.
    std::map<std::string, std::string> floodedTables(size_t threads) {
        graph().setThreadCount(threads);
        EXPECT_TRUE(graph().flood(dir.Path(), true, nullptr, false));
        std::map<std::string, std::string> tables;
        for (const auto& entry : fs::directory_iterator(dir.File("SimulationRoutingTable")))
            tables[entry.path().filename().string()] = testsupport::ReadFile(entry.path().string());
        return tables;
    }
};

} // namespace

TEST_F(ParallelFloodTest, TablesAreTheSameBytesWhateverTheThreadCount) {
    std::map<std::string, Configs> networks = {{"generated 300 routers", generatedNetwork(300)}};
    for (const auto& group : fs::directory_iterator(SUITE_SAMPLE_CATALOGUE))
        for (const auto& testCase : fs::directory_iterator(group.path()))
            if (fs::is_directory(testCase.path() / "ConfigFile"))
                networks[testCase.path().string()] = configsIn(testCase.path() / "ConfigFile");
    ASSERT_GE(networks.size(), 8u);
    for (const auto& [name, configs] : networks) {
        SCOPED_TRACE(name);
        load(configs);
        const auto reference = floodedTables(1);
        EXPECT_EQ(reference.size(), graph().nodes().size());
        for (size_t threads : {2, 8})
            EXPECT_TRUE(floodedTables(threads) == reference) << threads << " threads";
    }
}
