// parcelkeep-fetch: runs the block-wise download against a gateway through HttpRequestClient and prints
// the records block by block.
//   parcelkeep-fetch --port N [--server ADDRESS] [--query TEXT] [--fetch COUNT]
// Defaults: server 127.0.0.1, query "all", 4 records a block. Proxy settings come from "Sketchery.ini"
// in the current folder (section "InternetOption"), as for every gateway client.
#include <parcelkeep/BlockDownloadClient.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>
#include <cli/CommandLine.h>

#include <cstdio>
#include <limits>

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
    auto failed = [&client] {
        std::fprintf(stderr, "%s\n", client.LastError().c_str());
        return 1;
    };
    int count = 0;
    if (!client.QueryCount(query, count))
        return failed();
    std::printf("QueryCount \"%s\": %d records\n", query.c_str(), count);

    if (!client.BeginDownload(query))
        return failed();
    std::printf("BeginDownload: task %s\n", client.TaskID().c_str());

    for (int block = 1;; ++block) {
        BlockDownloadClient::Items records;
        if (!client.DownloadPart(fetch, records))
            return failed();
        if (records.empty()) {
            std::printf("DownloadPart %d: empty block, download complete\n", block);
            break;
        }
        std::printf("DownloadPart %d: %zu records\n", block, records.size());
        for (const std::string& record : records)
            std::printf("    %s\n", record.c_str());
    }

    if (!client.EndDownload())
        return failed();
    std::printf("EndDownload: status %d, task dropped\n", client.LastResponse()->GetStatus());
    return 0;
}
