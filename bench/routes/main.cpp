// The network libraries at scale, each figure beside its reference in the same run:
//  - comparing generated routing tables of 10 000, 100 000 and 1 000 000 routes (1 % of them different) with
//    the live table in router order and shuffled (goal: shuffled within 1.3x of in order at 1 000 000);
//  - flooding a generated 2 000-router OSPF network, in one area and in ten, on every core and on one thread,
//    beside writing the same tables' bytes to files alone (goals: the flood within 1.5x of the writing, and
//    at least 6x faster than on one thread);
//  - the peak memory of comparing that network's 2 000 simulated tables with empty live ones, in a process
//    of its own (goal: under 300 MB).
#include "CaseNetwork.h"
#include "CatalogueRun.h"
#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "support/MinTimeReporter.h"
#include "topomason/RoutingTable.h"
#include "topomason/RoutingTableCmp.h"

#include <benchmark/benchmark.h>

#include "support/Ratio.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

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
    for (const auto& e :
         live) // copied, so the names lie in memory in table order, as a table read from a file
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
    state.counters["records"] = double(records);
}

// Five repetitions of each; the ratios use the fastest, the one least disturbed by other work on the machine.
void Measured(benchmark::internal::Benchmark* b) {
    MeasuredFastest(b, 0.2);
}

BENCHMARK(BM_CompareRT)
    ->ArgNames({"routes", "shuffled"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Apply(Measured);

constexpr int kGridWidth = 50;
constexpr int kGridHeight = 40;

// A kGridWidth x kGridHeight grid of routers, each with a loopback, a LAN and a static route. Every tenth
// router redistributes its static route (type 2), every 25th a connected network outside OSPF (type 1), and
// router 0 originates the default route. With areas, the grid is cut into 10 bands of rows: the first band
// and the first column are area 0, band b is area b, and the first-column routers of each band are its border
// routers; the links between bands run along the first column only. Without areas the same routers
// and links are all in area 0.
std::string gridConfig(int x, int y, int width, int height, bool areas) {
    const int id = y * width + x;
    const int rowsPerBand = height / 10;
    const int band = y / rowsPerBand;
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
    if (y > 0 && (spine || (y - 1) / rowsPerBand == band))
        link(id, id - width, band == 0 || spine);
    if (y + 1 < height && (spine || (y + 1) / rowsPerBand == band))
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

// A case folder with the grid's configurations, loaded as a catalogue run loads a case.
struct GridCase {
    fs::path dir;
    GlobalNetworkInfo model;
    std::unique_ptr<Floodmap> graph;
    // Every table's bytes as the flood wrote them, by file name.
    std::map<std::string, std::string> tables;
    size_t routes = 0;

    explicit GridCase(bool areas) {
        dir = fs::temp_directory_path() /
              ("bench-routes-" + std::to_string(::getpid()) + "-" + std::to_string(areas));
        fs::create_directories(dir / "ConfigFile");
        for (int y = 0; y < kGridHeight; ++y)
            for (int x = 0; x < kGridWidth; ++x)
                std::ofstream(dir / "ConfigFile" / ("g" + std::to_string(y * kGridWidth + x) + ".cfg"))
                    << gridConfig(x, y, kGridWidth, kGridHeight, areas);
        loadCaseNetwork((dir / "ConfigFile").string() + "/", model);
        graph = buildFloodGraph(model);
    }
    ~GridCase() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Keeps what the last flood wrote.
    void keepTables() {
        tables.clear();
        routes = 0;
        for (const auto& entry : fs::directory_iterator(dir / "SimulationRoutingTable")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string bytes = text.str();
            routes += size_t(std::count(bytes.begin(), bytes.end(), '\n')) - 1;
            tables[entry.path().filename().string()] = std::move(bytes);
        }
    }
};

GridCase& gridCase(bool areas) {
    static std::map<bool, std::unique_ptr<GridCase>> cases;
    auto& held = cases[areas];
    if (!held)
        held = std::make_unique<GridCase>(areas);
    return *held;
}

// Floods the grid (areas: state.range(0)) on every core (threads 0) or on state.range(1) threads.
void BM_Flood(benchmark::State& state) {
    GridCase& grid = gridCase(state.range(0) != 0);
    grid.graph->setThreadCount(size_t(state.range(1)));
    for (auto _ : state)
        grid.graph->flood(grid.dir.string(), true, nullptr, false);
    grid.keepTables();
    state.counters["routers"] = double(grid.graph->nodes().size());
    state.counters["routes"] = double(grid.routes);
}
BENCHMARK(BM_Flood)
    ->ArgNames({"areas", "threads"})
    ->ArgsProduct({{0, 1}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(1)
    ->Apply(KeepFastest);
BENCHMARK(BM_Flood)
    ->ArgNames({"areas", "threads"})
    ->ArgsProduct({{0, 1}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(2)
    ->Iterations(1)
    ->Apply(KeepFastest);

// Writes the bytes of the tables the flood wrote (areas: state.range(0)) to files of the same names, one by
// one: what the disk costs.
void BM_WriteTablesAlone(benchmark::State& state) {
    GridCase& grid = gridCase(state.range(0) != 0);
    if (grid.tables.empty()) {
        grid.graph->flood(grid.dir.string(), true, nullptr, false);
        grid.keepTables();
    }
    const fs::path folder = grid.dir / "WrittenAlone";
    fs::create_directories(folder);
    for (auto _ : state)
        for (const auto& [name, bytes] : grid.tables) {
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
    state.counters["routes"] = double(grid.routes);
}
BENCHMARK(BM_WriteTablesAlone)
    ->ArgName("areas")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(1)
    ->Apply(KeepFastest);

constexpr char kPeakCompareOption[] = "--peak-memory-of-compare";

// In a process of its own: compares the case's simulated tables with live tables that hold only the header,
// then prints the process's peak resident memory in kB (VmHWM, which starts anew with the program).
int compareWithEmptyLiveTables(const std::string& casePath) {
    fs::create_directories(casePath + "/RoutingTable");
    for (const auto& entry : fs::directory_iterator(casePath + "/SimulationRoutingTable"))
        std::ofstream(casePath + "/RoutingTable/" + entry.path().filename().string())
            << "ALG\tDestIP\tMask\tAdminDist\tMetric\tForward\tNextHopIP\tNextHop\r\n";
    CatalogueRun run;
    run.CompareCase(casePath);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            std::printf("%s\n", line.c_str() + 6);
    return run.caseOutcomes.empty() ? 1 : 0;
}

// The peak resident memory, in MB, of comparing the grid's case with empty live tables in a program of its
// own; -1 when it could not be measured.
double peakMemoryOfCompare(const GridCase& grid) {
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " " + kPeakCompareOption +
                                " '" + grid.dir.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return -1;
    long kilobytes = -1;
    if (std::fscanf(child, "%ld", &kilobytes) != 1)
        kilobytes = -1;
    return ::pclose(child) == 0 && kilobytes > 0 ? double(kilobytes) / 1024.0 : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kPeakCompareOption) == 0)
        return compareWithEmptyLiveTables(argv[2]);
    benchmark::Initialize(&argc, argv);
    MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double inOrder = reporter.Time("BM_CompareRT/routes:1000000/shuffled:0");
    const double shuffled = reporter.Time("BM_CompareRT/routes:1000000/shuffled:1");
    PrintRatio("compare 1 000 000 routes, live table shuffled", shuffled, inOrder, 1.3,
               "the same comparison with the live table in the simulation's order");
    for (const char* areas : {"0", "1"}) {
        const std::string flood = std::string("BM_Flood/areas:") + areas;
        const double all = reporter.Time(flood + "/threads:0");
        const double one = reporter.Time(flood + "/threads:1");
        const double write = reporter.Time(std::string("BM_WriteTablesAlone/areas:") + areas);
        const std::string name =
            std::string("flood of 2 000 routers in ") + (*areas == '1' ? "10 areas" : "one area");
        PrintRatio((name + ", on every core").c_str(), all, write, 1.5,
                   "writing the same tables' text to the same files alone");
        PrintRatio((name + ", on every core against one thread").c_str(), all, one, 1.0 / 6,
                   "the same flood on one thread (goal: at least 6 times faster)");
    }
    GridCase& grid = gridCase(true);
    if (grid.tables.empty()) {
        grid.graph->flood(grid.dir.string(), true, nullptr, false);
        grid.keepTables();
    }
    const double peak = peakMemoryOfCompare(grid);
    std::printf("%-62s %8.1f MB  (goal < 300 MB: %s)\n",
                "peak memory comparing 2 000 routers with empty live tables", peak,
                peak > 0 && peak < 300 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
