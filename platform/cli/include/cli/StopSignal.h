#pragma once

#include <functional>

namespace cli {

// Blocks SIGINT and SIGTERM in the calling thread and the threads it starts afterwards (call it before
// starting any), and runs `stop` once on a thread of its own when either arrives, outside any signal
// handler, so `stop` may do anything a thread may.
void RunOnStopSignal(std::function<void()> stop);

} // namespace cli
