/*
 * Runs queued tasks on a fixed set of threads. Queue adds to a deque that the workers take from;
 * the mutex guards it and the running count, and WaitIdle watches both. Stop lets the workers
 * empty the queue before it joins them.
 */
#include "workyard/ThreadPool.h"

#include <workyard/PoolStateNotify.h>
#include <workyard/Task.h>

ThreadPool::ThreadPool(std::size_t threads) {
    if (threads == 0)
        threads = 1;
    workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i)
        workers.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    Stop();
}

bool ThreadPool::Queue(Task* task) {
    if (!task)
        return false;
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return false;
        queue.push_back(task);
    }
    wake.notify_one();
    return true;
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void ThreadPool::Stop() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, or a worker that had just found nothing to do could miss the
        // wake-up and sleep on.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
}

void ThreadPool::work() {
    PoolStateNotify notify(stopping);
    for (;;) {
        Task* task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Empty here means stopping, so a worker leaves only once the queue is drained.
            if (queue.empty())
                return;
            task = queue.front();
            queue.pop_front();
            // Counted under the same lock as the pop; otherwise WaitIdle could see an empty queue
            // and no running task.
            ++running;
        }
        runOne(task, notify);
        {
            std::lock_guard lock(mutex);
            --running;
        }
        idle.notify_all();
    }
}

// A task that throws is ended there; the worker goes on with the next one.
void ThreadPool::runOne(Task* task, PoolStateNotify& notify) {
    bool autoDelete = task->IsAutoDelete();
    // A throw skips the remaining hooks, but an auto-delete task is still deleted below.
    try {
        task->OnBegin();
        task->Run(&notify);
        task->OnEnd();
        if (autoDelete)
            task->OnAutoDelete();
    } catch (...) {
    }
    if (autoDelete)
        delete task;
}
