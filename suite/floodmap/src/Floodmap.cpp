#include "floodmap/Floodmap.h"

#include "RouteCalculator.h"
#include "floodmap/IFloodListener.h"
#include "stockroom/Device.h"
#include "topomason/RoutingTable.h"
#include "workyard/Task.h"
#include "workyard/ThreadPool.h"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {

std::string tableFileName(const std::string& hostname) {
    std::string name = hostname;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name + "$";
}

void removeOldTables(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
}

// The number of cores this process may run on.
size_t usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return size_t(std::max(1, CPU_COUNT(&cores)));
}

// What the flood's workers share: the next router to compute and the routers done, which the calling thread
// takes in turn to tell the listener.
class FloodWork {
public:
    FloodWork(const Floodmap& map, const std::string& folder, bool stopOnError)
        : m_map(map), m_calculator(map), m_folder(folder), m_stopOnError(stopOnError) {}

    // Does its share of the work the tables share, then computes and writes tables until none is left (or a
    // failed write stops the flood).
    void run() {
        for (size_t piece; (piece = m_nextShared++) < m_calculator.sharedWorkCount();)
            m_calculator.prepareSharedWork(piece);
        for (size_t node; !m_stopped && (node = m_next++) < m_map.nodes().size();) {
            const std::string& key = m_map.nodes()[node].device->hostname;
            const bool written = m_calculator.routingTable(node).WriteRTData(m_folder + tableFileName(key));
            if (!written && m_stopOnError)
                m_stopped = true;
            std::lock_guard lock(m_mutex);
            m_done.push_back({node, written});
            m_changed.notify_one();
        }
        std::lock_guard lock(m_mutex);
        ++m_finishedWorkers;
        m_changed.notify_one();
    }

    // Waits for the next router done and tells whether its table was written; false once every worker has
    // finished and every router done was taken.
    bool nextDone(size_t workers, size_t& node, bool& written) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_done.empty() || m_finishedWorkers == workers; });
        if (m_done.empty())
            return false;
        std::tie(node, written) = m_done.front();
        m_done.pop_front();
        return true;
    }

private:
    const Floodmap& m_map;
    RouteCalculator m_calculator;
    const std::string& m_folder;
    const bool m_stopOnError;
    std::atomic<size_t> m_nextShared{0};
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<size_t, bool>> m_done;
    size_t m_finishedWorkers = 0;
};

// One worker of a flood on the pool.
class FloodTask : public Task {
public:
    explicit FloodTask(FloodWork& work) : m_work(work) {}
    unsigned long Run(PoolStateNotify*) override {
        m_work.run();
        return 0;
    }

private:
    FloodWork& m_work;
};

} // namespace

Floodmap::Floodmap(GlobalNetworkInfo* gni) : m_gni(gni) {}

RoutingTable Floodmap::routingTable(size_t node) const {
    return RouteCalculator(*this).routingTable(node);
}

bool Floodmap::flood(const std::string& casePath, bool clearOld, IFloodListener* listener, bool stopOnError) {
    const std::string folder = casePath + "/SimulationRoutingTable/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return false;
    if (clearOld)
        removeOldTables(folder);
    FloodWork work(*this, folder, stopOnError);
    const size_t workers =
        std::max<size_t>(1, std::min(m_threads ? m_threads : usableCores(), m_nodes.size()));
    std::vector<FloodTask> tasks(workers, FloodTask(work));
    ThreadPool pool(workers);
    for (FloodTask& task : tasks)
        pool.Queue(&task);
    bool allWritten = true;
    size_t done = 0;
    size_t node = 0;
    bool written = true;
    while (work.nextDone(workers, node, written)) {
        allWritten = allWritten && written;
        if (listener)
            listener->OnRouterFlooded(m_nodes[node].device->hostname, ++done, m_nodes.size());
    }
    return allWritten;
}
