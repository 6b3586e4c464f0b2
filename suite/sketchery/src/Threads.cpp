/*
 * Counts the cores open to this process and spreads numbered shares of a job over threads.
 */
#include "Threads.h"

#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace sketchery {

size_t AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(CPU_COUNT(&allowed), 1);
    }
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void RunShares(size_t shares, const std::function<void(size_t)>& work) {
    std::vector<std::thread> helpers;
    size_t started = 1;
    try {
        for (; started < shares; ++started) {
            helpers.emplace_back(work, started);
        }
    } catch (const std::system_error&) {
        // The shares left run here.
    }
    // After a failed start, started is the first share without a thread: with 4 shares failing at
    // 2, this thread runs 0, 2 and 3.
    work(0);
    for (size_t k = started; k < shares; ++k) {
        work(k);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

} // namespace sketchery
