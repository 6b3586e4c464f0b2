// 1 000 000 records of 64 bytes fetched over loopback HTTP block by block (FetchCount 1 000, 10 000 and
// 100 000), beside plain downloads of the same records through the same server in envelopes of the same
// size (one "Download" a block, naming its first record and its count). Prints records per second and
// "ours / reference" on the time of each block size.
#include <parcelkeep/BlockDownloadClient.h>
#include <parcelkeep/BlockDownloadResponder.h>
#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>

#include "support/Ratio.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

namespace {

using Items = std::vector<std::string>;
constexpr std::size_t kRecords = 1000000;

// Each record starts with its own index and is padded with 'r', so record 42 is "42" followed by
// 62 'r'. The largest index, 999999, has six digits, so the replacement never changes the length
// of 64.
Items makeRecords() {
    Items records;
    records.reserve(kRecords);
    for (std::size_t i = 0; i < kRecords; ++i) {
        std::string record(64, 'r');
        std::string number = std::to_string(i);
        record.replace(0, number.size(), number);
        records.push_back(std::move(record));
    }
    return records;
}

// The gateway: block-wise download through the responder; a plain "Download" of the items first and count
// answered with those records.
class Gateway {
public:
    // The handler is registered and the port bound before the thread starts, so the port is
    // already set when the constructor returns.
    Gateway()
        : records(makeRecords()), responder(countAll, [this](const ObjectRequest&, const Items&, Items& out) {
              // Each call copies the whole list into out; cutting it into blocks is left to the
              // responder.
              out = records;
              return true;
          }) {
        server.Post("/gwsvc/portal.aspx",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        std::string answer;
                        // The responder sees every body first; when it returns false, the request
                        // is answered as a plain one.
                        if (!responder.Answer(request.body, answer)) {
                            answer = plainAnswer(request.body);
                        }
                        response.set_content(answer, "text/xml");
                    });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waiting here keeps a first request, or an early stop() from the destructor, from coming
        // before the server listens.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Gateway() {
        // stop() makes listen_after_bind return, which lets the join finish. The join must come
        // before the members go, since the thread uses the server and the handler reads the
        // records.
        server.stop();
        thread.join();
    }
    int port = 0;

private:
    std::string plainAnswer(const std::string& body) const {
        Items range;
        ObjectRequest(std::string(body)).Read(range);
        // A start past the end is cut to kRecords, which leaves an empty range instead of an
        // iterator beyond the list. A request without exactly two items also gets an empty answer.
        const std::size_t first =
            range.size() == 2 ? std::min<std::size_t>(std::stoul(range[0]), kRecords) : 0;
        // The last envelope may be short: first 999000 with count 10000 leaves min(10000, 1000) =
        // 1000 records.
        const std::size_t count = range.size() == 2 ? std::min(std::stoul(range[1]), kRecords - first) : 0;
        ObjectResponse part("Download", 0);
        part.Write(Items(records.begin() + first, records.begin() + first + count), 1);
        return part.GetDataHolder();
    }
    static bool countAll(const std::string&, int& count) {
        count = static_cast<int>(kRecords);
        return true;
    }
    Items records;
    BlockDownloadResponder responder;
    httplib::Server server;
    std::thread thread;
};

Gateway* gateway = nullptr;

// One plain exchange of a request called name carrying items; the answer's items are appended.
std::unique_ptr<ObjectResponse> exchange(const std::string& name, const Items& items, Items& answerItems) {
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    request->Write(items, 1);
    std::unique_ptr<ObjectResponse> response(ObjectResponse::Create(name));
    HttpRequestClient client(request.get());
    std::string error;
    // A failure is only printed here; callers notice it by the number of items that arrived.
    if (!client.Send(response.get(), answerItems, error))
        std::fprintf(stderr, "%s failed: %s\n", name.c_str(), error.c_str());
    return response;
}

void plainDownload(benchmark::State& state) {
    const std::size_t fetchCount = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Items records;
        records.reserve(kRecords);
        // SIZE_MAX lets the first round start with an empty list. After that, a round that adds
        // nothing ends the loop, so a failing exchange cannot repeat forever.
        for (std::size_t before = SIZE_MAX; before != records.size() && records.size() < kRecords;) {
            // The number of records held is also the index of the next one wanted: with a fetch
            // count of 100000 the requests start at 0, 100000 and so on up to 900000, ten in all.
            before = records.size();
            exchange("Download", Items{std::to_string(before), std::to_string(fetchCount)}, records);
        }
        if (records.size() != kRecords)
            state.SkipWithError("incomplete download");
    }
    // This total yields the items_per_second counter that RecordingReporter collects.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRecords));
}

void blockDownload(benchmark::State& state) {
    const int fetchCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Items records;
        records.reserve(kRecords);
        // A new client for each iteration keeps client state from carrying over between downloads.
        BlockDownloadClient client;
        if (!client.DownloadAll("all", fetchCount, records))
            std::fprintf(stderr, "%s\n", client.LastError().c_str());
        if (records.size() != kRecords)
            state.SkipWithError("incomplete download");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRecords));
}

// Keyed by the full benchmark name; a name that was never recorded reads as 0 through operator[].
std::map<std::string, double> recordsPerSecond;

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.counters.count("items_per_second"))
                recordsPerSecond[run.benchmark_name()] = run.counters.at("items_per_second");
        ConsoleReporter::ReportRuns(runs);
    }
};

// Both downloads run for the same block sizes, three times each, in wall-clock time.
void blockSizes(benchmark::internal::Benchmark* b) {
    // The fixed iterations and real time become part of the benchmark name,
    // "/iterations:3/real_time", and main looks results up by it. Change them together.
    b->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(plainDownload)->Name("PlainDownload")->Apply(blockSizes);
BENCHMARK(blockDownload)->Name("BlockDownload")->Apply(blockSizes);

int main(int argc, char** argv) {
    // Straight to the loopback gateway, whatever proxy the environment names.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-blockdownload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The ini file below has a relative name, so the working directory must change first.
    std::filesystem::current_path(folder);
    std::ofstream("Sketchery.ini") << "[InternetOption]\r\nMode=0\r\n";

    benchmark::Initialize(&argc, argv);
    // Must outlive the benchmark runs, and comes before the settings below because they need its
    // port.
    Gateway server;
    gateway = &server;
    CGlobalSet::Instance()->SetServerAddress("127.0.0.1");
    CGlobalSet::Instance()->SetDefaultPort(server.port);
    CGlobalSet::Instance()->SetDefaultTimeout(120);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-12s %14s %14s\n", "FetchCount", "block rec/s", "plain rec/s");
    for (const char* n : {"1000", "10000", "100000"}) {
        const double block = recordsPerSecond[std::string("BlockDownload/") + n + "/iterations:3/real_time"];
        const double plain = recordsPerSecond[std::string("PlainDownload/") + n + "/iterations:3/real_time"];
        std::printf("%-12s %14.0f %14.0f\n", n, block, plain);
    }
    std::printf("\n");
    for (const char* n : {"1000", "10000", "100000"}) {
        const double block = recordsPerSecond[std::string("BlockDownload/") + n + "/iterations:3/real_time"];
        const double plain = recordsPerSecond[std::string("PlainDownload/") + n + "/iterations:3/real_time"];
        const std::string what = std::string("block download, FetchCount ") + n;
        // Rates are turned into time per record, so 2000000 against 1000000 records per second
        // gives 0.5. A missing rate is passed as 0 rather than divided by.
        PrintRatio(what.c_str(), block > 0 ? 1 / block : 0, plain > 0 ? 1 / plain : 0, 1.3,
                   "plain \"Download\" requests of the same records, as many records an envelope as a block");
    }
    benchmark::Shutdown();
    // Leaves the folder before deleting it, so the process does not keep a removed working
    // directory.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
