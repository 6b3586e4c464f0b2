// parcelkeep-fetch: runs the block-wise download against a gateway through HttpRequestClient and prints
// the records block by block.
//   parcelkeep-fetch --port N [--server ADDRESS] [--query TEXT] [--fetch COUNT]
// Defaults: server 127.0.0.1, query "all", 4 records a block. Proxy settings come from "Sketchery.ini"
// in the current folder (section "InternetOption"), as for every gateway client. Every status it prints
// comes with its meaning, and a failed step with the description its answer carried.
#include <parcelkeep/BlockDownloadClient.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>
#include <cli/CommandLine.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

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

// "QueryCount failed: status -248 (the exchange with the gateway failed): Couldn't connect to server";
// the description is left out when it only repeats the meaning.
int reportFailure(const char* step, const BlockDownloadClient& client) {
    const ObjectResponse* response = client.LastResponse();
    if (!response) {
        std::fprintf(stderr, "%s\n", client.LastError().c_str());
        return 1;
    }
    const int status = response->GetStatus();
    const std::string& description = response->GetStatusMsg();
    const bool repeats = description.empty() || description == statusMeaning(status);
    std::fprintf(stderr, "%s failed: %s%s%s\n", step, describedStatus(status).c_str(), repeats ? "" : ": ",
                 repeats ? "" : description.c_str());
    return 1;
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

    BlockDownloadClient client("inventory");
    int count = 0;
    if (!client.QueryCount(query, count))
        return reportFailure("QueryCount", client);
    std::printf("QueryCount \"%s\": %d records\n", query.c_str(), count);

    if (!client.BeginDownload(query))
        return reportFailure("BeginDownload", client);
    std::printf("BeginDownload: task %s\n", client.TaskID().c_str());

    for (int block = 1;; ++block) {
        BlockDownloadClient::Items records;
        if (!client.DownloadPart(fetch, records))
            return reportFailure("DownloadPart", client);
        if (records.empty()) {
            std::printf("DownloadPart %d: empty block, download complete\n", block);
            break;
        }
        std::printf("DownloadPart %d: %zu records\n", block, records.size());
        for (const std::string& record : records)
            std::printf("    %s\n", record.c_str());
    }

    if (!client.EndDownload())
        return reportFailure("EndDownload", client);
    std::printf("EndDownload: %s, task dropped\n",
                describedStatus(client.LastResponse()->GetStatus()).c_str());
    return 0;
}
