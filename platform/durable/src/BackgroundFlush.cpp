/*
 * Request and Stop set flags under the mutex and wake a thread that runs fdatasync with the mutex
 * released, so a request never waits for the disk.
 */
#include "BackgroundFlush.h"

#include <unistd.h>

namespace durable {

BackgroundFlush::BackgroundFlush(int file) : fd(file), thread(&BackgroundFlush::run, this) {}

BackgroundFlush::~BackgroundFlush() {
    Stop();
}

void BackgroundFlush::Request() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        wanted = true;
    }
    wake.notify_one();
}

bool BackgroundFlush::Stop() {
    if (thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
    return !failed;
}

void BackgroundFlush::run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || wanted; });
        // Stopping wins over a pending request, which is dropped without a sync.
        if (stopping) {
            return;
        }
        // Cleared before the sync, so a request arriving during it causes another pass.
        wanted = false;
        lock.unlock();
        const bool ok = ::fdatasync(fd) == 0;
        lock.lock();
        failed = failed || !ok;
    }
}

} // namespace durable
