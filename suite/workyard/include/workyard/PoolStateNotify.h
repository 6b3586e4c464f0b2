#pragma once

#include <atomic>

// What the pool tells a running task about itself; handed to Task::Run.
class PoolStateNotify {
public:
    explicit PoolStateNotify(const std::atomic<bool>& stoppingArg) : stopping(stoppingArg) {}

    // True once the pool has been asked to stop: a long task may end early.
    bool IsStopping() const { return stopping.load(); }

private:
    const std::atomic<bool>& stopping;
};
