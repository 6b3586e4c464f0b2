// Compares generated routing tables of 10 000, 100 000 and 1 000 000 routes (1 % of them different) and
// floods a generated 500-router OSPF network in one area and in 10 areas; prints the time per route of each
// comparison and the ratio of the largest to the smallest, which stays near 1 when the comparison grows
// linearly, and the time per router of each flood with their ratio.
#include "feedmill/NetInfoGen.h"
#include "floodmap/Floodmap.h"
#include "floodmap/FloodmapGenerator.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "stockroom/NetInfoGen4Subnets.h"
#include "topomason/RoutingTable.h"
#include "topomason/RoutingTableCmp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

RoutingTableEntry generatedRoute(uint32_t i) {
    RoutingTableEntry e;
    e.destIp = IpAddress(0x0A000000u + (i << 8));
    e.mask = 0xFFFFFF00u;
    e.nextHopIp = IpAddress(0xC0A80001u + i % 4);
    e.interfaceName = "GigabitEthernet0/" + std::to_string(i % 4);
    e.adminDist = 110;
    e.metric = 10 + i % 50;
    e.algorithm = ZT_RA_OSPF;
    return e;
}

struct TablePair {
    RoutingTable sim{"R1"};
    RoutingTable live{"R1"};
};

// The simulated table and a live one that differs in 1 % of its routes: a changed metric, a missing route and
// a route of its own, in turn. With shuffled, the live table's routes come in random order.
const TablePair& tables(uint32_t routes, bool shuffled) {
    static std::map<std::pair<uint32_t, bool>, TablePair> cache;
    auto [it, fresh] = cache.try_emplace({routes, shuffled});
    if (!fresh)
        return it->second;
    std::vector<RoutingTableEntry> live;
    for (uint32_t i = 0; i < routes; ++i) {
        RoutingTableEntry e = generatedRoute(i);
        it->second.sim.AddEntry(e);
        switch (i % 300) {
        case 0:
            e.metric += 1;
            break;
        case 100:
            continue;
        case 200:
            e.destIp = IpAddress(e.destIp.value() | 0x80);
            e.mask = 0xFFFFFF80u;
            break;
        }
        live.push_back(e);
    }
    if (shuffled)
        std::shuffle(live.begin(), live.end(), std::mt19937(1));
    for (const auto& e : live) // copied, so the names lie in memory in table order, as a table read from a file
        it->second.live.AddEntry(e);
    return it->second;
}

void BM_CompareRT(benchmark::State& state) {
    const uint32_t routes = static_cast<uint32_t>(state.range(0));
    const TablePair& t = tables(routes, state.range(1) != 0);
    size_t records = 0;
    for (auto _ : state) {
        RoutingTableCmp cmp({&t.sim, 0}, {&t.live, 0});
        cmp.CompareRT(true, nullptr);
        records = cmp.m_results.size();
        benchmark::DoNotOptimize(cmp.m_results.data());
    }
    state.counters["per_route"] = benchmark::Counter(
        double(routes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["records"] = double(records);
}
BENCHMARK(BM_CompareRT)
    ->ArgNames({"routes", "shuffled"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A 25 x 20 grid of routers, each with a loopback, a LAN and a static route. Every tenth router redistributes
// its static route (type 2), every 25th a connected network outside OSPF (type 1), and router 0 originates
// the default route. With areas, the grid is cut into 10 bands of two rows: the first band and the first
// column are area 0, band b is area b, and the two first-column routers of each band are its border routers;
// the links between bands run along the first column only. Without areas the same routers and links are all
// in area 0.
std::string gridConfig(int x, int y, int width, int height, bool areas) {
    const int id = y * width + x;
    const int band = y / 2;
    const auto area = [&](bool backbone) { return std::to_string(!areas || backbone ? 0 : band); };
    std::string c = "hostname G" + std::to_string(id) + "\n";
    std::string ospf = "router ospf 1\n";
    int n = 0;
    auto itf = [&](const std::string& name, const std::string& address, const std::string& mask,
                   const std::string& inArea) {
        c += "interface " + name + "\n ip address " + address + " " + mask + "\n";
        if (!inArea.empty())
            ospf += " network " + address + " 0.0.0.0 area " + inArea + "\n";
    };
    auto link = [&](int a, int b, bool backbone) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        const int net = lo * 2 + (hi - lo == 1 ? 0 : 1);
        itf("GigabitEthernet0/" + std::to_string(n++),
            "10." + std::to_string(net / 256) + "." + std::to_string(net % 256) + "." + (a == lo ? "1" : "2"),
            "255.255.255.0", area(backbone));
    };
    const bool spine = x == 0;
    if (x > 0)
        link(id, id - 1, band == 0);
    if (x + 1 < width)
        link(id, id + 1, band == 0);
    if (y > 0 && (spine || (y - 1) / 2 == band))
        link(id, id - width, band == 0 || spine);
    if (y + 1 < height && (spine || (y + 1) / 2 == band))
        link(id, id + width, band == 0 || spine);
    const std::string octets = std::to_string(id / 256) + "." + std::to_string(id % 256);
    itf("Loopback0", "172.16." + octets, "255.255.255.255", area(band == 0 || spine));
    itf("FastEthernet0/0", "100." + octets + ".1", "255.255.255.0", area(band == 0));
    if (id % 10 == 5)
        ospf += " redistribute static subnets\n";
    if (id % 25 == 7) {
        itf("GigabitEthernet0/9",
            "198." + std::to_string(18 + id / 256) + "." + std::to_string(id % 256) + ".1", "255.255.255.0",
            "");
        ospf += " redistribute connected subnets metric-type 1\n";
    }
    if (id == 0)
        ospf += " default-information originate always\n";
    c += ospf;
    c += "ip route 192.168." + std::to_string(id % 256) + ".0 255.255.255.0 172.16.0." +
         std::to_string(id % 200) + "\n";
    return c;
}

// Floods the generated grid, with or without areas (state.range(0)).
void BM_Flood500Routers(benchmark::State& state) {
    const bool areas = state.range(0) != 0;
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench-routes-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "ConfigFile");
    GlobalNetworkInfo gni;
    NetInfoGen::Instance()->setGNI(&gni);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x) {
            const auto path = dir / "ConfigFile" / ("g" + std::to_string(y * 25 + x) + ".cfg");
            std::ofstream(path) << gridConfig(x, y, 25, 20, areas);
            NetInfoGen::Instance()->ParseAndAddDevice(path.string(), nullptr, 1000);
        }
    NetInfoGen::Destroy();
    NetInfoGen4Subnets::Instance()->setGNI(&gni);
    NetInfoGen4Subnets::Instance()->UpdateAllSubnets();
    gni.postProcess(true);
    Floodmap graph(&gni);
    FloodmapGenerator::Instance()->genFloodmap(&graph);
    FloodmapGenerator::Destroy();
    for (auto _ : state)
        graph.flood(dir.string(), true, nullptr, false);
    const double routers = double(graph.nodes().size());
    size_t routes = 0;
    for (const auto& node : graph.nodes()) {
        RoutingTable table(node.device->hostname);
        table.ReadRTData((dir / "SimulationRoutingTable" / (node.device->hostname + "$")).string());
        routes += table.GetRTEntryCount();
    }
    state.counters["routers"] = routers;
    state.counters["routes_per_router"] = double(routes) / routers;
    state.counters["per_router"] = benchmark::Counter(routers, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Flood500Routers)->ArgName("areas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Passes results to the console and keeps each comparison's time per route and each flood's time per router,
// in nanoseconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            for (const char* counter : {"per_route", "per_router"})
                if (auto it = run.counters.find(counter); it != run.counters.end())
                    perItem[run.benchmark_name()] = it->second.value * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perItem;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* order : {"0", "1"}) {
        const std::string suffix = std::string("/shuffled:") + order;
        auto small = reporter.perItem.find("BM_CompareRT/routes:10000" + suffix);
        auto large = reporter.perItem.find("BM_CompareRT/routes:1000000" + suffix);
        if (small == reporter.perItem.end() || large == reporter.perItem.end())
            continue;
        std::printf("compare, live table %s: %.1f ns/route at 10 000, %.1f ns/route at 1 000 000; "
                    "ratio 1 000 000 / 10 000 = %.2f (goal <= 1.5)\n",
                    *order == '1' ? "shuffled" : "in router order", small->second, large->second,
                    large->second / small->second);
    }
    auto single = reporter.perItem.find("BM_Flood500Routers/areas:0/iterations:3");
    auto multi = reporter.perItem.find("BM_Flood500Routers/areas:1/iterations:3");
    if (single != reporter.perItem.end() && multi != reporter.perItem.end())
        std::printf("flood of 500 routers: %.2f ms/router in one area, %.2f ms/router in 10 areas with "
                    "redistribution; ratio 10 areas / one area = %.2f (goal <= 1.5)\n",
                    single->second / 1e6, multi->second / 1e6, multi->second / single->second);
    benchmark::Shutdown();
    return 0;
}
