// Unpacks a 100 MB service pack of 2 000 deflated files with UnzipPack beside Info-ZIP's
// "unzip -o -q", downloads it over loopback with UpdateServerConnection beside "curl -s -o", and
// downloads it verified against its pack signature beside the unverified download; prints the ratios
// and the peak memory of the unverified and the verified download (each measured in a fresh process).
// Ours force what they write to disk before they report success, the references do not; every run starts
// on a settled disk. Last, a version check against a signed update list beside one against the same list
// unsigned.
#include "ListSignature.h"
#include "PackSignature.h"
#include "Signature.h"
#include "SignedPackDownload.h"
#include "UnzipPack.h"
#include "UpdateServerConnection.h"
#include "patchwatch/ZTChkUpdFacade.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 2000;

struct Fixture {
    std::string work;
    std::string archive;
    std::string url;
    std::string publicKey;
    std::string listPublicKey;
    int port = 0;
};
Fixture fixture;

// Mixed sizes (most small, some large) and mixed content (random and repetitive), about 100 MB packed.
std::string fileContent(int i, std::mt19937& random) {
    std::size_t size = i % 20 == 0  ? 450000 + random() % 450000
                       : i % 4 == 0 ? 68000 + random() % 112000
                                    : 4500 + random() % 34000;
    std::string data(size, '\0');
    bool noisy = i % 3 != 0;
    for (std::size_t k = 0; k < size; ++k) {
        data[k] = noisy ? static_cast<char>(random()) : "pack line of a text file\n"[k % 25];
    }
    return data;
}

bool makeArchive(const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    std::mt19937 random(7);
    for (int i = 0; i < kFiles && zip; ++i) {
        std::string data = fileContent(i, random);
        std::string name = "sp9/folder" + std::to_string(i % 40) + "/file" + std::to_string(i) + ".bin";
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            return false;
        }
    }
    return zip && zipClose(zip, nullptr) == ZIP_OK;
}

int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes out what earlier steps left dirty, so that no timed run pays for another's writes: the unpacking
// forces its files to disk before it reports success (the downloads likewise force their file).
void settleDisk() {
    ::sync();
}

void unpackOurs(benchmark::State& state) {
    const std::string dest = fixture.work + "ours/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dest);
        fs::create_directories(dest);
        settleDisk();
        state.ResumeTiming();
        if (!patchwatch::UnzipPack(fixture.archive, dest)) {
            state.SkipWithError("UnzipPack failed");
        }
    }
}

void unpackUnzip(benchmark::State& state) {
    const std::string dest = fixture.work + "unzip/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dest);
        fs::create_directories(dest);
        settleDisk();
        state.ResumeTiming();
        if (run({"unzip", "-o", "-q", fixture.archive, "-d", dest}) != 0) {
            state.SkipWithError("unzip failed");
        }
    }
}

bool downloadOnce(const std::string& server, const std::string& local) {
    patchwatch::UpdateServerConnection connection;
    return connection.Open(server) && connection.GetFile("/pack.zip", local);
}

void downloadOurs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        settleDisk();
        state.ResumeTiming();
        if (!downloadOnce("127.0.0.1:" + std::to_string(fixture.port), fixture.work + "ours.zip")) {
            state.SkipWithError("GetFile failed");
        }
    }
}

// One verified download into `folder`, as a check of an installation that trusts the publisher makes it.
bool downloadVerifiedOnce(const std::string& server, const std::string& folder, const std::string& key) {
    patchwatch::UpdateServerConnection connection;
    return connection.Open(server) &&
           patchwatch::GetSignedPack(connection, "/pack.zip", folder, "pack.zip", key);
}

void downloadVerified(benchmark::State& state) {
    const std::string folder = fixture.work + "verified/";
    fs::create_directories(folder);
    for (auto _ : state) {
        state.PauseTiming();
        settleDisk();
        state.ResumeTiming();
        if (!downloadVerifiedOnce("127.0.0.1:" + std::to_string(fixture.port), folder, fixture.publicKey)) {
            state.SkipWithError("verified download failed");
        }
    }
}

// The pack digest of the archive on disk, as a check after the download would pay it (the download hashes
// the pieces as it writes them instead).
void digestOnly(benchmark::State& state) {
    std::string digest;
    for (auto _ : state) {
        if (!patchwatch::PackDigest(fixture.archive, "pack.zip", digest)) {
            state.SkipWithError("PackDigest failed");
        }
    }
}

void downloadCurl(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        settleDisk();
        state.ResumeTiming();
        if (run({"curl", "-s", "-o", fixture.work + "curl.zip", fixture.url}) != 0) {
            state.SkipWithError("curl failed");
        }
    }
}

// A version check as the background worker runs it, on an update folder and a target of its own.
class VersionCheck : public ZTChkUpdFacade {
public:
    VersionCheck(const std::string& folder, bool trustsPublisher) {
        SetUpdateDir(folder + "update/");
        SetTargetDir(folder + "target/");
        fs::create_directories(folder + "update/");
        fs::create_directories(folder + "target/conf/");
        std::ofstream(folder + "update/update_local.ini")
            << "[LOCAL]\r\nwww_server=127.0.0.1:" << fixture.port << "\r\nversion=7.1\r\nLastSpIndex=99\r\n";
        if (trustsPublisher) {
            std::ofstream(folder + "target/conf/trusted_publisher.pub") << fixture.listPublicKey << "\n";
        }
    }
    bool Run() {
        int first = 0, last = 0;
        return !Check(first, last) && last == 99;
    }
};

// A list of 100 packs, the publisher's signature of it for /packs/v71, and its public key (base64).
void makeServerList(std::string& list, std::string& signature) {
    list = "[Service_Info]\r\nStartExe=zentrilo-workstation\r\nSequence=7\r\nExpires=2099-12-31T00:00:00Z\r\n"
           "[Service_Packs]\r\nCount=100\r\n";
    for (int i = 0; i < 100; ++i) {
        list += "Sp" + std::to_string(i) + "=sp" + std::to_string(i) + ".zip\r\nSp" + std::to_string(i) +
                "Length=104857600\r\n";
    }
    std::string publicKey, secretKey, raw;
    patchwatch::MakeKeyPair(publicKey, secretKey);
    patchwatch::SignServerList(list, "7.1", "/packs/v71", secretKey, raw);
    signature = patchwatch::EncodeBase64(raw) + "\n";
    fixture.listPublicKey = patchwatch::EncodeBase64(publicKey);
}

void checkList(benchmark::State& state, bool signedList) {
    VersionCheck check(fixture.work + (signedList ? "check-signed/" : "check-unsigned/"), signedList);
    for (auto _ : state) {
        if (!check.Run()) {
            state.SkipWithError("the check failed");
        }
    }
}
void checkUnsigned(benchmark::State& state) {
    checkList(state, false);
}
void checkSigned(benchmark::State& state) {
    checkList(state, true);
}

// Keeps the best real time of every benchmark's repetitions (the "min" statistic) while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min" && !r.error_occurred) {
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Registers a benchmark timed over `iterations` runs per repetition; its best repetition counts.
void add(const char* name, void (*function)(benchmark::State&), int repetitions, int iterations = 1) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->DisplayAggregatesOnly(true);
}

// The peak resident size of this process's memory since its start (VmHWM: it belongs to the program
// image, unlike ru_maxrss, which also counts the parent that spawned it).
long highWaterKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// Runs `args` and reads the number it prints.
long peakKilobytes(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    long kb = -1;
    if (pipe && std::fscanf(pipe, "%ld", &kb) != 1) {
        kb = -1;
    }
    return pipe && pclose(pipe) == 0 ? kb : -1;
}

void printRatio(const char* what, double ours, double reference, const char* referenceName,
                const char* goal = "1.20") {
    std::printf("%-8s ours %8.1f ms   %-10s %8.1f ms   ratio %.2f (goal <= %s)\n", what, ours, referenceName,
                reference, reference > 0 ? ours / reference : 0.0, goal);
}

// Signs the archive as the publisher would, under the name the server lists it by; false when it cannot.
bool signArchive(const std::string& signatureBody) {
    std::string secretKey, digest, signature;
    if (!patchwatch::MakeKeyPair(fixture.publicKey, secretKey) ||
        !patchwatch::PackDigest(fixture.archive, "pack.zip", digest) ||
        !patchwatch::SignPackDigest(digest, secretKey, signature)) {
        return false;
    }
    std::ofstream(signatureBody, std::ios::binary) << patchwatch::EncodeBase64(signature) << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The child of the memory figure: one download in a fresh process.
    if (argc == 4 && std::string(argv[1]) == "--download-once") {
        bool ok = downloadOnce(argv[2], argv[3]);
        std::printf("%ld\n", highWaterKilobytes());
        return ok ? 0 : 1;
    }
    if (argc == 5 && std::string(argv[1]) == "--download-verified-once") {
        std::string key;
        bool ok = patchwatch::ReadKeyFile(argv[4], patchwatch::kPublicKeyBytes, key) &&
                  downloadVerifiedOnce(argv[2], argv[3], key);
        std::printf("%ld\n", highWaterKilobytes());
        return ok ? 0 : 1;
    }
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    fixture.work = (fs::temp_directory_path() / ("bench-packs-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(fixture.work);
    fixture.archive = fixture.work + "sp9.zip";
    if (!makeArchive(fixture.archive)) {
        std::fprintf(stderr, "bench-packs: cannot build the test archive\n");
        return 1;
    }
    std::string body;
    {
        std::ifstream in(fixture.archive, std::ios::binary);
        body.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::printf("pack: %d files, %.1f MB packed\n", kFiles, static_cast<double>(body.size()) / 1e6);
    const std::string signatureBody = fixture.work + "pack.zip.sig";
    const std::string keyFile = fixture.work + "publisher.pub";
    if (!signArchive(signatureBody)) {
        std::fprintf(stderr, "bench-packs: cannot sign the test archive\n");
        return 1;
    }
    std::ofstream(keyFile, std::ios::binary) << patchwatch::EncodeBase64(fixture.publicKey) << "\n";
    std::string signature;
    {
        std::ifstream in(signatureBody, std::ios::binary);
        signature.assign(std::istreambuf_iterator<char>(in), {});
    }

    httplib::Server server;
    server.Get("/pack.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(body.size(), "application/zip",
                                 [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     sink.write(body.data() + offset, std::min<std::size_t>(length, 1 << 20));
                                     return true;
                                 });
    });
    server.Get("/pack.zip.sig", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(signature, "application/octet-stream");
    });
    std::string serverList, serverListSignature;
    makeServerList(serverList, serverListSignature);
    server.Get("/Updates/sp_dirs.ini", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[SP_DIRS]\r\n7.1=/packs/v71\r\n", "text/plain");
    });
    server.Get("/packs/v71/update_server.ini", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(serverList, "text/plain");
    });
    server.Get("/packs/v71/update_server.ini.sig", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(serverListSignature, "text/plain");
    });
    fixture.port = server.bind_to_any_port("127.0.0.1");
    fixture.url = "http://127.0.0.1:" + std::to_string(fixture.port) + "/pack.zip";
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();
    }

    // Repetitions of all benchmarks take turns, so a change in the machine's load touches each alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    add("unpack/UnzipPack", unpackOurs, 3);
    add("unpack/unzip", unpackUnzip, 3);
    add("download/GetFile", downloadOurs, 7);
    add("download/curl", downloadCurl, 7);
    add("download/verified", downloadVerified, 7);
    add("verify/PackDigest", digestOnly, 7);
    add("check/unsigned", checkUnsigned, 7, 20);
    add("check/signed", checkSigned, 7, 20);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string server127 = "127.0.0.1:" + std::to_string(fixture.port);
    long oursKb = peakKilobytes(self + " --download-once " + server127 + " " + fixture.work + "peak.zip");
    fs::create_directories(fixture.work + "peak/");
    long verifiedKb = peakKilobytes(self + " --download-verified-once " + server127 + " " + fixture.work +
                                    "peak/ " + keyFile);
    server.stop();
    serving.join();

    auto& t = reporter.times;
    std::printf("\n");
    printRatio("unpack", t["unpack/UnzipPack"], t["unpack/unzip"], "unzip");
    printRatio("download", t["download/GetFile"], t["download/curl"], "curl");
    printRatio("verified", t["download/verified"], t["download/GetFile"], "unverified", "1.10");
    std::printf("         a pack digest re-reading the archive on disk would take: %.1f ms\n",
                t["verify/PackDigest"]);
    std::printf("check    signed list %.2f ms   unsigned list %.2f ms   signed - unsigned = %+.2f ms (goal "
                "<= 5 ms)\n",
                t["check/signed"], t["check/unsigned"], t["check/signed"] - t["check/unsigned"]);
    std::printf(
        "peak memory of one download of %.1f MB (peak resident size of a whole process that only "
        "downloads it):\n  unverified %.1f MB, verified %.1f MB, difference %+.2f MB (goal <= 2 MB)\n",
        static_cast<double>(body.size()) / 1e6, oursKb / 1024.0, verifiedKb / 1024.0,
        (verifiedKb - oursKb) / 1024.0);
    fs::remove_all(fixture.work);
    return 0;
}
