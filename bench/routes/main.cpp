// Compares generated routing tables of 10 000, 100 000 and 1 000 000 routes (1 % of them different) and
// floods a generated 500-router OSPF network; prints the time per route of each comparison and the ratio of
// the largest to the smallest, which stays near 1 when the comparison grows linearly.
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
    for (auto& e : live)
        it->second.live.AddEntry(std::move(e));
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

// A 25 x 20 grid of routers, each with a loopback and a LAN, all in OSPF area 0, plus a static route apiece.
std::string gridConfig(int x, int y, int width, int height) {
    const int id = y * width + x;
    std::string c = "hostname G" + std::to_string(id) + "\n";
    auto link = [&](int a, int b, int n) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        const int net = lo * 2 + (hi - lo == 1 ? 0 : 1);
        c += "interface GigabitEthernet0/" + std::to_string(n) + "\n ip address 10." +
             std::to_string(net / 256) + "." + std::to_string(net % 256) + "." +
             std::to_string(a == lo ? 1 : 2) + " 255.255.255.0\n";
    };
    int n = 0;
    if (x > 0)
        link(id, id - 1, n++);
    if (x + 1 < width)
        link(id, id + 1, n++);
    if (y > 0)
        link(id, id - width, n++);
    if (y + 1 < height)
        link(id, id + width, n++);
    c += "interface Loopback0\n ip address 172.16." + std::to_string(id / 256) + "." +
         std::to_string(id % 256) + " 255.255.255.255\n";
    c += "interface FastEthernet0/0\n ip address 100." + std::to_string(id / 256) + "." +
         std::to_string(id % 256) + ".1 255.255.255.0\n";
    c += "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n";
    c += "ip route 192.168." + std::to_string(id % 256) + ".0 255.255.255.0 172.16.0." +
         std::to_string(id % 200) + "\n";
    return c;
}

void BM_Flood500Routers(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench-routes-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "ConfigFile");
    GlobalNetworkInfo gni;
    NetInfoGen::Instance()->setGNI(&gni);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x) {
            const auto path = dir / "ConfigFile" / ("g" + std::to_string(y * 25 + x) + ".cfg");
            std::ofstream(path) << gridConfig(x, y, 25, 20);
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
    RoutingTable sample("G0");
    sample.ReadRTData((dir / "SimulationRoutingTable" / "G0$").string());
    state.counters["routers"] = double(graph.nodes().size());
    state.counters["routes_per_router"] = double(sample.GetRTEntryCount());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Flood500Routers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Passes results to the console and keeps each comparison's time per route in nanoseconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (auto it = run.counters.find("per_route"); it != run.counters.end())
                perRoute[run.benchmark_name()] = it->second.value * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perRoute;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* order : {"0", "1"}) {
        const std::string suffix = std::string("/shuffled:") + order;
        auto small = reporter.perRoute.find("BM_CompareRT/routes:10000" + suffix);
        auto large = reporter.perRoute.find("BM_CompareRT/routes:1000000" + suffix);
        if (small == reporter.perRoute.end() || large == reporter.perRoute.end())
            continue;
        std::printf("compare, live table %s: %.1f ns/route at 10 000, %.1f ns/route at 1 000 000; "
                    "ratio 1 000 000 / 10 000 = %.2f (goal <= 1.5)\n",
                    *order == '1' ? "shuffled" : "in router order", small->second, large->second,
                    large->second / small->second);
    }
    benchmark::Shutdown();
    return 0;
}
