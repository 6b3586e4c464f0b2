#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace durable {

// Forces a file's data to disk on a thread of its own while its writer goes on writing, so that the
// disk drains what was written during the writing and the writer's final sync has little left.
class BackgroundFlush {
public:
    // Follows the open file `fd`, which must stay open until the flush is destroyed.
    explicit BackgroundFlush(int fd);
    // Stops, as Stop does.
    ~BackgroundFlush();
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;

    // Asks for one more flush of what was written so far; requests made during a flush become one.
    void Request();
    // Waits for a flush under way and stops; false when any flush failed (a write error is reported only
    // once, so the writer's own sync may not see it again).
    bool Stop();

private:
    void run();

    int fd;
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false;
    bool stopping = false;
    bool failed = false;
    std::thread thread;
};

} // namespace durable
