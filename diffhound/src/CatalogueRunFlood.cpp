// The flood of one case, so that an interrupted or killed run leaves every simulated table whole.
#include "CatalogueRun.h"
#include "durable/FileSync.h"
#include "floodmap/Floodmap.h"
#include "floodmap/IFloodListener.h"

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Counts the routers flooded; reports them when called on the thread that runs the catalogue.
class FloodCounter : public IFloodListener {
public:
    FloodCounter(RunProgress& runProgress, RunListener* runListener)
        : progress(runProgress), listener(runListener) {}

    void OnRouterFlooded(const std::string&, size_t, size_t) override {
        if (std::this_thread::get_id() != runThread)
            return; // the flood may report from its workers: progress is shown on the run's thread only
        ++progress.routersFlooded;
        if (listener)
            listener->OnProgress(progress);
    }

private:
    RunProgress& progress;
    RunListener* listener;
    const std::thread::id runThread = std::this_thread::get_id();
};

// The regular files of a folder, by name.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            names.insert(entry.path().filename().string());
    return names;
}

// Forces the data of the files `names` in `folder` to disk, several at a time: the waits for the disk
// overlap, and the file system commits them together.
void forceToDisk(const fs::path& folder, const std::set<std::string>& names) {
    constexpr size_t kSyncThreads = 8;
    const std::vector<std::string> files(names.begin(), names.end());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kSyncThreads && t < files.size(); ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < files.size(); i += kSyncThreads) {
                const int fd = ::open((folder / files[i]).c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ::fdatasync(fd);
                    ::close(fd);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

// The flood writes into a staging case beside the tables; once all its tables are on disk each is renamed
// over its old version, and old tables the flood did not write again go, as a flood that clears the folder
// first would leave it. A run killed while flooding leaves the old tables; one killed while renaming leaves
// each table wholly old or wholly new. The next flood of the case takes over a staging folder left behind.
void CatalogueRun::floodCase(const std::string& casePath) {
    const fs::path staging = casePath + "/.flood~";
    const fs::path tables = casePath + "/SimulationRoutingTable";
    std::error_code ec;
    fs::remove_all(staging, ec);
    FloodCounter counter(progress, listener);
    floodGraph->flood(staging.string(), true, &counter, false);
    const fs::path staged = staging / "SimulationRoutingTable";
    const std::set<std::string> fresh = filesIn(staged);
    forceToDisk(staged, fresh);
    fs::create_directories(tables, ec);
    for (const std::string& name : fresh)
        fs::rename(staged / name, tables / name, ec);
    for (const std::string& name : filesIn(tables))
        if (!fresh.contains(name))
            fs::remove(tables / name, ec);
    durable::SyncParentFolder((tables / ".").string());
    fs::remove_all(staging, ec);
}
