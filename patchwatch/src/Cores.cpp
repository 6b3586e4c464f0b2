/*
 * Counts the CPUs in the calling thread's affinity mask, falling back to the hardware count, which
 * may be reported as 0.
 */
#include "Cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace patchwatch {

std::size_t AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<std::size_t>(std::max(CPU_COUNT(&allowed), 1));
    }
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace patchwatch
