#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class PoolStateNotify;
class Task;

// A fixed set of worker threads taking tasks from one FIFO queue. Thread-safe.
class ThreadPool {
public:
    // Starts `threads` workers (at least one).
    explicit ThreadPool(std::size_t threads);
    // Runs every queued task to its end, then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues a task; false for a null task or once Stop was called.
    bool Queue(Task* task);
    // Blocks until the queue is empty and no task is running.
    void WaitIdle();
    // Refuses new tasks, runs the queued ones, joins the workers. Safe to call twice.
    void Stop();
    std::size_t ThreadCount() const { return workers.size(); }

private:
    void work();
    static void runOne(Task* task, PoolStateNotify& notify);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Task*> queue;
    std::size_t running = 0;
    std::atomic<bool> stopping{false};
    std::vector<std::thread> workers;
};
