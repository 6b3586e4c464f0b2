/*
 * Tests ThreadPool through small Task classes that write down or count what the pool does with
 * them. One worker is used where the order matters, four where only the total does. The journals,
 * counters and mutexes belong to the tests and are declared before the pool, so they outlive the
 * tasks that refer to them.
 */
#include <workyard/PoolStateNotify.h>
#include <workyard/Task.h>
#include <workyard/ThreadPool.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Appends "begin", "run", "end" and "auto" to a shared journal as the pool calls it.
class JournalTask : public Task {
public:
    JournalTask(bool autoDeleteArg, std::vector<std::string>& journalArg, std::mutex& mutexArg,
                std::atomic<int>* deletedArg)
        : Task(autoDeleteArg), journal(journalArg), mutex(mutexArg), deleted(deletedArg) {}
    ~JournalTask() override {
        // The pointer is null for tasks whose deletion is not counted.
        if (deleted)
            ++*deleted;
    }
    void OnBegin() override { note("begin"); }
    void OnEnd() override { note("end"); }
    void OnAutoDelete() override { note("auto"); }
    unsigned long Run(PoolStateNotify* notify) override {
        // IsStopping must still be false here, so a null notify or a stopping pool shows up in the
        // journal as a different word.
        note(notify && !notify->IsStopping() ? "run" : "run-without-notify");
        return 7;
    }

private:
    void note(const char* what) {
        std::lock_guard lock(mutex);
        journal.push_back(what);
    }
    std::vector<std::string>& journal;
    std::mutex& mutex;
    std::atomic<int>* deleted;
};

TEST(ThreadPoolTest, RunsTheTaskStepsInOrderAndDeletesAutoDeleteTasks) {
    std::vector<std::string> journal;
    std::mutex mutex;
    std::atomic<int> deleted{0};
    ThreadPool pool(1);
    JournalTask kept(false, journal, mutex, nullptr);
    ASSERT_TRUE(pool.Queue(&kept));
    ASSERT_TRUE(pool.Queue(new JournalTask(true, journal, mutex, &deleted)));
    pool.WaitIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "run", "end", "begin", "run", "end", "auto"}));
    // The count is settled once WaitIdle returns, because the worker deletes the task before it
    // lowers the running count.
    EXPECT_EQ(deleted, 1);
}

// Records the order in which tasks ran.
class OrderTask : public Task {
public:
    OrderTask(int idArg, std::vector<int>& orderArg, std::mutex& mutexArg)
        : Task(true), id(idArg), order(orderArg), mutex(mutexArg) {}
    unsigned long Run(PoolStateNotify*) override {
        std::lock_guard lock(mutex);
        order.push_back(id);
        return 0;
    }

private:
    int id;
    std::vector<int>& order;
    std::mutex& mutex;
};

TEST(ThreadPoolTest, OneWorkerRunsTasksInQueueOrder) {
    std::vector<int> order;
    std::mutex mutex;
    {
        // Leaving this scope joins the worker, so order can be read below without the mutex.
        ThreadPool pool(1);
        for (int i = 0; i < 50; ++i)
            pool.Queue(new OrderTask(i, order, mutex));
    } // the destructor runs what is queued
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

// Counts runs on several workers at once.
class CountTask : public Task {
public:
    explicit CountTask(std::atomic<int>& countArg) : Task(true), count(countArg) {}
    unsigned long Run(PoolStateNotify*) override { return static_cast<unsigned long>(++count); }

private:
    std::atomic<int>& count;
};

TEST(ThreadPoolTest, ManyProducersAndWorkersRunEveryTaskOnce) {
    std::atomic<int> count{0};
    ThreadPool pool(4);
    EXPECT_EQ(pool.ThreadCount(), 4u);
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p)
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                pool.Queue(new CountTask(count));
        });
    // The producers must finish first: WaitIdle returns on an empty queue, even if more tasks are
    // about to come.
    for (auto& producer : producers)
        producer.join();
    pool.WaitIdle();
    EXPECT_EQ(count, 1000);
}

TEST(ThreadPoolTest, StoppedPoolRefusesTasks) {
    std::atomic<int> count{0};
    ThreadPool pool(2);
    pool.Stop();
    // This auto-delete task can live on the stack only because the pool refuses it; a refused task
    // stays the caller's and is not deleted.
    CountTask task(count);
    EXPECT_FALSE(pool.Queue(&task));
    EXPECT_FALSE(pool.Queue(nullptr));
    // Finds the workers already joined and does nothing more.
    pool.Stop();
    EXPECT_EQ(count, 0);
}

} // namespace
