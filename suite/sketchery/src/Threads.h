#pragma once

#include <cstddef>
#include <functional>

// Sharing work out among threads (internal to Sketchery).
namespace sketchery {

// The number of cores this process may run on (its affinity mask, as taskset sets it), at least 1.
size_t AllowedCores();

// Runs work(k) for every k below shares, each on a thread of its own (this thread takes share 0); a share
// for which no thread can start runs on this thread. Returns when every share is done.
void RunShares(size_t shares, const std::function<void(size_t)>& work);

} // namespace sketchery
