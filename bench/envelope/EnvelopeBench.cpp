// Write then Read of an envelope with N items of 100 bytes, beside building and parsing the same
// document with pugixml directly. Prints items per second, their ratio, and the peak heap of one round
// trip against the document's size: in all (peak_per_doc) and beyond the received document and the
// items read (work_per_doc).
#include <parcelkeep/ObjectRequest.h>

#include "support/Ratio.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>

namespace {

// Heap bytes in use and their peak, counted for operator new and pugixml's allocations.
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void* counted(void* p) {
    if (p) {
        long long now = inUse += static_cast<long long>(malloc_usable_size(p));
        long long seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return p;
}
void uncounted(void* p) {
    if (p) {
        inUse -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}
void* pugiAllocate(std::size_t size) {
    return counted(std::malloc(size));
}

using Items = std::vector<std::string>;

Items makeItems(std::size_t count) {
    Items items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string item(100, 'a' + static_cast<char>(i % 26));
        std::string number = std::to_string(i);
        item.replace(0, number.size(), number);
        items.push_back(std::move(item));
    }
    return items;
}

// One round trip through the envelope: written by a sender, read by a receiver; returns the document's size.
std::size_t envelopeRoundTrip(const Items& items, Items& out) {
    std::string arriving;
    {
        ObjectRequest request("Download", "S");
        request.SetDataStoreID("store");
        request.Write(items, 1);
        arriving = request.GetDataHolder();
    }
    std::size_t size = arriving.size();
    ObjectRequest received(std::move(arriving));
    out.clear();
    received.Read(out);
    return size;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// The same document built and parsed with pugixml alone.
std::size_t pugixmlRoundTrip(const Items& items, Items& out) {
    StringWriter writer;
    {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Request");
        root.append_attribute("Name") = "Download";
        root.append_child("SessionID").append_child(pugi::node_pcdata).set_value("S");
        pugi::xml_node body = root.append_child("Body");
        body.append_attribute("Type") = 1;
        body.append_attribute("Store") = "store";
        for (const std::string& item : items)
            body.append_child("Object").append_child(pugi::node_cdata).set_value(item.c_str());
        writer.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    pugi::xml_document doc;
    doc.load_buffer(writer.text.data(), writer.text.size(), pugi::parse_cdata | pugi::parse_escapes,
                    pugi::encoding_utf8);
    out.clear();
    for (pugi::xml_node object : doc.child("Request").child("Body").children("Object"))
        out.emplace_back(object.first_child().value());
    return writer.text.size();
}

std::map<std::string, double> itemsPerSecond;

template <std::size_t (*RoundTrip)(const Items&, Items&)> void roundTrip(benchmark::State& state) {
    const Items items = makeItems(static_cast<std::size_t>(state.range(0)));
    Items out;
    long long before = inUse.load();
    peak = before;
    const double documentSize = static_cast<double>(RoundTrip(items, out));
    const double peakBytes = static_cast<double>(peak - before);
    const double outputBytes = static_cast<double>(inUse - before); // the items read, still held
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["peak_per_doc"] = peakBytes / documentSize;
    // Beyond the received document and the items read: the cursor's and the output text's memory.
    state.counters["work_per_doc"] = (peakBytes - outputBytes - documentSize) / documentSize;
    for (auto _ : state)
        benchmark::DoNotOptimize(RoundTrip(items, out));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Keeps the best items per second of each benchmark's repetitions for the ratio table at the end, so a
// moment of load on a shared machine does not decide the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> aggregates;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
            } else if (run.counters.count("items_per_second")) {
                double& best = itemsPerSecond[run.run_name.function_name + "/" + run.run_name.args];
                best = std::max(best, static_cast<double>(run.counters.at("items_per_second")));
            }
        }
        ConsoleReporter::ReportRuns(aggregates);
    }
};

} // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(std::malloc(size ? size : 1)))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}

BENCHMARK(roundTrip<envelopeRoundTrip>)
    ->Name("Envelope/WriteRead")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(roundTrip<pugixmlRoundTrip>)
    ->Name("Pugixml/BuildParse")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

int main(int argc, char** argv) {
    // The heap settled the same way for both sides: freed memory stays with the process from one round
    // trip to the next, whichever side ran before. Otherwise glibc hands large blocks back to the kernel
    // (or maps them afresh) at moments that depend on the benchmarks before, and faulting the pages in
    // again swings either side's time by a fifth or more.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    pugi::set_memory_management_functions(pugiAllocate, uncounted);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-8s %16s %16s %8s  (goal: ratio <= 1.5)\n", "items", "envelope items/s",
                "pugixml items/s", "ratio");
    for (const char* n : {"100", "10000", "100000"}) {
        auto envelope = itemsPerSecond.find(std::string("Envelope/WriteRead/") + n);
        auto pugixml = itemsPerSecond.find(std::string("Pugixml/BuildParse/") + n);
        if (envelope == itemsPerSecond.end() || pugixml == itemsPerSecond.end())
            continue;
        std::printf("%-8s %16.0f %16.0f %8.2f\n", n, envelope->second, pugixml->second,
                    pugixml->second / envelope->second);
    }
    std::printf("\n");
    for (const char* n : {"100", "10000", "100000"}) {
        const std::string what = std::string("write and read, ") + n + " items";
        const double envelope = itemsPerSecond[std::string("Envelope/WriteRead/") + n];
        const double pugixml = itemsPerSecond[std::string("Pugixml/BuildParse/") + n];
        PrintRatio(what.c_str(), envelope > 0 ? 1 / envelope : 0, pugixml > 0 ? 1 / pugixml : 0, 1.5,
                   "pugixml builds the same document, writes it to a string, parses it and reads the items "
                   "back; time per item, best repetition");
    }
    benchmark::Shutdown();
    return 0;
}
