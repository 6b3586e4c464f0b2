// parcelkeep-fetch: runs the block-wise download against a gateway through HttpRequestClient and prints
// the records block by block.
//   parcelkeep-fetch --port N [--server ADDRESS] [--query TEXT] [--fetch COUNT]
// Defaults: server 127.0.0.1, query "all", 4 records a block. Proxy settings come from "Sketchery.ini"
// in the current folder (section "InternetOption"), as for every gateway client. Every status it prints
// comes with its meaning, and a failed exchange with the description the answer carried.
#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/QueryCountResponse.h>

#include <basalt/CGlobalSet.h>
#include <cli/CommandLine.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Items = std::vector<std::string>;

// What a response status means: the standard message of the gateway's codes, the client's own two.
std::string statusMeaning(int status) {
    if (status == 0)
        return "success";
    if (status == -1)
        return "the answer carried no status";
    if (status == -248)
        return "the exchange with the gateway failed";
    if (status == -244)
        return "the answer is not a readable response";
    ObjectResponse standard;
    standard.SetStatusEx(status);
    if (!standard.GetStatusMsg().empty())
        return standard.GetStatusMsg();
    return status < 0 ? "a failure this client does not know" : "a status this client does not know";
}

// "status -256 (The request format is incorrect.)"
std::string describedStatus(int status) {
    return "status " + std::to_string(status) + " (" + statusMeaning(status) + ")";
}

// One exchange named `name`: the request filled by `fill` and carrying `items`; null when it failed.
std::unique_ptr<ObjectResponse> exchange(const std::string& name, const Items& items, Items& answerItems,
                                         const std::function<void(ObjectRequest&)>& fill = {}) {
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    request->SetDataStoreID("inventory");
    if (fill)
        fill(*request);
    request->Write(items, 1);
    std::unique_ptr<ObjectResponse> response(ObjectResponse::Create(name));
    HttpRequestClient client(request.get());
    std::string error;
    if (!client.Send(response.get(), answerItems, error)) {
        const int status = response->GetStatus();
        std::string description = response->GetStatusMsg();
        if (!description.empty() && description != statusMeaning(status))
            description = ": " + description;
        else
            description.clear();
        std::fprintf(stderr, "%s failed: %s%s\n", name.c_str(), describedStatus(status).c_str(),
                     description.c_str());
        return nullptr;
    }
    return response;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs the block-wise download against a gateway and prints the records block by block.",
                 "parcelkeep-fetch");
    std::string server = "127.0.0.1", query = "all";
    int port = 0, fetch = 4;
    app.add_option("--port", port, "the gateway's port")->required()->check(cli::kPortRange);
    app.add_option("--server", server, "the gateway's address")->capture_default_str();
    app.add_option("--query", query, "\"all\" or FIELD=VALUE")->capture_default_str();
    app.add_option("--fetch", fetch, "records a block, 1 or more")
        ->check(cli::WholeNumber(1, std::numeric_limits<int>::max()))
        ->capture_default_str();
    if (int status = cli::Parse(app, argc, argv); status != cli::kRun)
        return status;
    CGlobalSet::Instance()->SetServerAddress(server);
    CGlobalSet::Instance()->SetDefaultPort(port);

    Items none;
    auto count = exchange("QueryCount", Items{query}, none);
    if (!count)
        return 1;
    std::printf("QueryCount \"%s\": %d records\n", query.c_str(),
                static_cast<QueryCountResponse&>(*count).GetCount());

    auto begin = exchange("BeginDownload", Items{query}, none);
    if (!begin)
        return 1;
    const std::string task = static_cast<BeginDownloadResponse&>(*begin).GetTaskID();
    std::printf("BeginDownload: task %s\n", task.c_str());

    for (int block = 1;; ++block) {
        Items records;
        auto part = exchange("DownloadPart", Items{}, records, [&](ObjectRequest& request) {
            auto& partRequest = static_cast<DownloadPartRequest&>(request);
            partRequest.SetTaskID(task);
            partRequest.SetFetchCount(fetch);
        });
        if (!part)
            return 1;
        if (records.empty()) {
            std::printf("DownloadPart %d: empty block, download complete\n", block);
            break;
        }
        std::printf("DownloadPart %d: %zu records\n", block, records.size());
        for (const std::string& record : records)
            std::printf("    %s\n", record.c_str());
    }

    auto end = exchange("EndDownload", Items{}, none, [&](ObjectRequest& request) {
        static_cast<EndDownloadRequest&>(request).SetTaskID(task);
    });
    if (!end)
        return 1;
    std::printf("EndDownload: %s, task dropped\n", describedStatus(end->GetStatus()).c_str());
    return 0;
}
