// patchwatch-sample-server: serves a folder tree as an update server on the loopback interface, for the
// demo and for trying patchwatch-host by hand. Prints "serving ROOT on 127.0.0.1:PORT" once it listens and
// runs until it is stopped (SIGINT or SIGTERM).
#include <cli/CommandLine.h>
#include <cli/StopSignal.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    CLI::App commandLine("Serves the files under ROOT over HTTP on 127.0.0.1 (PORT, or a free port).",
                         "patchwatch-sample-server");
    std::string root;
    int port = 0;
    commandLine.add_option("ROOT", root, "the folder tree to serve")->required();
    commandLine.add_option("PORT", port, "the port to listen on (default: a free one)")
        ->check(cli::kPortRange);
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun) {
        return status;
    }
    httplib::Server server;
    if (!server.set_mount_point("/", root)) {
        std::fprintf(stderr, "patchwatch-sample-server: %s is not a folder\n", root.c_str());
        return 1;
    }
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("served %s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    });
    if (port > 0 ? !server.bind_to_port("127.0.0.1", port)
                 : (port = server.bind_to_any_port("127.0.0.1")) <= 0) {
        std::fprintf(stderr, "patchwatch-sample-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // A stop asked for before the server runs would be lost, so the waiting thread waits for it to run.
    cli::RunOnStopSignal([&server] {
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    std::printf("serving %s on 127.0.0.1:%d\n", root.c_str(), port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
