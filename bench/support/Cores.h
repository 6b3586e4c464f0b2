#pragma once

#include <sched.h>

#include <cstddef>

// The number of cores the benchmark may run on (its affinity mask, as ./run bench --cores sets it).
inline std::size_t AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? static_cast<std::size_t>(CPU_COUNT(&allowed))
                                                               : 1;
}
