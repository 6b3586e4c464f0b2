#pragma once

#include <cstddef>

namespace patchwatch {

// The number of cores this process may run on (its affinity mask, as taskset sets it), at least 1.
std::size_t AllowedCores();

} // namespace patchwatch
