// 1 000 000 records of 64 bytes fetched over loopback HTTP block by block (FetchCount 1 000, 10 000 and
// 100 000), beside one plain download of all records through the same server. Prints records per second
// and the ratio of each block size to the plain download.
#include <parcelkeep/BlockDownloadClient.h>
#include <parcelkeep/BlockDownloadResponder.h>
#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace {

using Items = std::vector<std::string>;
constexpr std::size_t kRecords = 1000000;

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

// The gateway: block-wise download through the responder, "Download" answered with every record at once.
class Gateway {
public:
    Gateway()
        : records(makeRecords()), responder(countAll, [this](const ObjectRequest&, const Items&, Items& out) {
              out = records;
              return true;
          }) {
        server.Post("/gwsvc/portal.aspx",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        std::string answer;
                        if (!responder.Answer(request.body, answer)) {
                            ObjectResponse all("Download", 0);
                            all.Write(records, 1);
                            answer = all.GetDataHolder();
                        }
                        response.set_content(answer, "text/xml");
                    });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Gateway() {
        server.stop();
        thread.join();
    }
    int port = 0;

private:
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

std::unique_ptr<ObjectResponse> exchange(const std::string& name, const Items& items, Items& answerItems,
                                         const std::function<void(ObjectRequest&)>& fill = {}) {
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    if (fill)
        fill(*request);
    request->Write(items, 1);
    std::unique_ptr<ObjectResponse> response(ObjectResponse::Create(name));
    HttpRequestClient client(request.get());
    std::string error;
    if (!client.Send(response.get(), answerItems, error))
        std::fprintf(stderr, "%s failed: %s\n", name.c_str(), error.c_str());
    return response;
}

void plainDownload(benchmark::State& state) {
    for (auto _ : state) {
        Items records;
        exchange("Download", Items{"all"}, records);
        if (records.size() != kRecords)
            state.SkipWithError("incomplete download");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRecords));
}

void blockDownload(benchmark::State& state) {
    const int fetchCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Items records;
        records.reserve(kRecords);
        BlockDownloadClient client;
        if (!client.DownloadAll("all", fetchCount, records))
            std::fprintf(stderr, "%s\n", client.LastError().c_str());
        if (records.size() != kRecords)
            state.SkipWithError("incomplete download");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRecords));
}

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

} // namespace

BENCHMARK(plainDownload)->Name("PlainDownload")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(blockDownload)
    ->Name("BlockDownload")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    // Straight to the loopback gateway, whatever proxy the environment names.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-blockdownload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream("Sketchery.ini") << "[InternetOption]\r\nMode=0\r\n";

    benchmark::Initialize(&argc, argv);
    Gateway server;
    gateway = &server;
    CGlobalSet::Instance()->SetServerAddress("127.0.0.1");
    CGlobalSet::Instance()->SetDefaultPort(server.port);
    CGlobalSet::Instance()->SetDefaultTimeout(120);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto plain = recordsPerSecond.find("PlainDownload/iterations:3/real_time");
    if (plain != recordsPerSecond.end()) {
        std::printf("\n%-12s %14s %22s  (goal: FetchCount 10000 within 1.3x the plain time)\n", "FetchCount",
                    "records/s", "block/plain time");
        std::printf("%-12s %14.0f %22s\n", "plain", plain->second, "1.00");
        for (const char* n : {"1000", "10000", "100000"}) {
            auto block = recordsPerSecond.find(std::string("BlockDownload/") + n + "/iterations:3/real_time");
            if (block != recordsPerSecond.end())
                std::printf("%-12s %14.0f %22.2f\n", n, block->second, plain->second / block->second);
        }
    }
    benchmark::Shutdown();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
