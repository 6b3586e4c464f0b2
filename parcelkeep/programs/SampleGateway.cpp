// parcelkeep-gateway: a small gateway on 127.0.0.1 answering at "/gwsvc/portal.aspx" over a record set
// file. It answers the block-wise download (QueryCount, BeginDownload, DownloadPart, EndDownload) and
// the ordinary "Download"; any other request gets -254, an unreadable one or a query of no known form -256.
//   parcelkeep-gateway --records FILE [--port N]   (without --port a free port is picked)
// Prints "listening on 127.0.0.1:PORT" once it serves; stops on SIGINT or SIGTERM. A port that another
// program listens on is refused with "address already in use" and exit status 1.
#include <parcelkeep/BlockDownloadResponder.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <cli/CommandLine.h>
#include <cli/StopSignal.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

using Items = std::vector<std::string>;

// Records "name;type;address;site", selected by the query "all" or "<field>=<value>".
class RecordSet {
public:
    bool Load(const std::string& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return false;
        std::ifstream in(path);
        if (!in)
            return false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line[0] != '#')
                records.push_back(line);
        }
        return true;
    }
    // The matching records; false for a query of another form or an unknown field.
    bool Select(const std::string& query, Items& out) const {
        if (query == "all") {
            out.insert(out.end(), records.begin(), records.end());
            return true;
        }
        std::size_t equals = query.find('=');
        int field = equals == std::string::npos ? -1 : fieldIndex(query.substr(0, equals));
        if (field < 0)
            return false;
        const std::string value = query.substr(equals + 1);
        for (const std::string& record : records)
            if (fieldOf(record, field) == value)
                out.push_back(record);
        return true;
    }

private:
    static int fieldIndex(const std::string& name) {
        const char* fields[] = {"name", "type", "address", "site"};
        for (int i = 0; i < 4; ++i)
            if (name == fields[i])
                return i;
        return -1;
    }
    static std::string fieldOf(const std::string& record, int field) {
        std::size_t start = 0;
        for (int i = 0; i < field; ++i) {
            std::size_t separator = record.find(';', start);
            if (separator == std::string::npos)
                return {};
            start = separator + 1;
        }
        return record.substr(start, record.find(';', start) - start);
    }
    Items records;
};

// The answer to `name` with `status` and its standard message, made by the registry so that a typed
// response (QueryCount, BeginDownload) carries the header fields its readers expect.
std::string plainAnswer(const char* name, int status, const ObjectRequest* request, const Items& items) {
    std::unique_ptr<ObjectResponse> response(ObjectResponse::Create(name));
    response->SetStatusEx(status);
    if (request)
        response->SetDataStoreID(request->GetDataStoreID());
    response->Write(items, request ? request->GetObjectType() : 0);
    return response->GetDataHolder();
}

bool isBlockDownload(const std::string& name) {
    return name == "QueryCount" || name == "BeginDownload" || name == "DownloadPart" || name == "EndDownload";
}

// Only SO_REUSEADDR, so that a second gateway cannot listen on a port the first one holds.
void exclusivePort(int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Why 127.0.0.1:port cannot be bound, found by trying it once more.
std::string bindFailure(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return std::strerror(errno);
    exclusivePort(probe);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string why = "cannot bind";
    if (bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        why = errno == EADDRINUSE ? "address already in use" : std::strerror(errno);
    close(probe);
    return why;
}

// Requests the block-wise download left unanswered (a query that selects nothing known), and the others.
std::string ordinaryAnswer(const RecordSet& records, const std::string& document) {
    std::string name;
    if (!ObjectDataHolder::GetName(name, document))
        return plainAnswer("", -256, nullptr, {});
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(name));
    request->SetDataHolder(document);
    Items items, selected;
    if (!request->Read(items))
        return plainAnswer(name.c_str(), -256, nullptr, {});
    if (name != "Download" && !isBlockDownload(name))
        return plainAnswer(name.c_str(), -254, request.get(), {});
    if (items.empty() || !records.Select(items.front(), selected) || name != "Download")
        return plainAnswer(name.c_str(), -256, request.get(), {});
    return plainAnswer(name.c_str(), 0, request.get(), selected);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Serves a record set on 127.0.0.1 at /gwsvc/portal.aspx until SIGINT or SIGTERM.",
                 "parcelkeep-gateway");
    std::string recordsPath;
    int port = 0;
    app.add_option("--records", recordsPath, "the record set, one \"name;type;address;site\" a line")
        ->required();
    app.add_option("--port", port, "the port to listen on (default: a free one)")->check(cli::kPortRange);
    if (int status = cli::Parse(app, argc, argv); status != cli::kRun)
        return status;
    RecordSet records;
    if (!records.Load(recordsPath)) {
        std::fprintf(stderr, "parcelkeep-gateway: cannot read the record set %s\n", recordsPath.c_str());
        return 2;
    }

    BlockDownloadResponder responder(
        [&](const std::string& query, int& count) {
            Items selected;
            if (!records.Select(query, selected))
                return false;
            count = static_cast<int>(selected.size());
            return true;
        },
        [&](const ObjectRequest&, const Items& items, Items& out) {
            return !items.empty() && records.Select(items.front(), out);
        });

    httplib::Server server;
    server.set_socket_options(exclusivePort);
    server.Post("/gwsvc/portal.aspx", [&](const httplib::Request& request, httplib::Response& response) {
        std::string answer;
        if (!responder.Answer(request.body, answer))
            answer = ordinaryAnswer(records, request.body);
        response.set_content(answer, "text/xml; charset=utf-8");
    });

    // A stop asked for before the server runs would be lost, so the waiting thread waits for it to run.
    cli::RunOnStopSignal([&server] {
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });

    int bound =
        port ? (server.bind_to_port("127.0.0.1", port) ? port : -1) : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "parcelkeep-gateway: cannot listen on 127.0.0.1:%d: %s\n", port,
                     bindFailure(port).c_str());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
