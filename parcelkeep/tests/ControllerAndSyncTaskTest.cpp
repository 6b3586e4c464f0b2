/*
 * Checks two small dispatchers by overriding their handlers with recorders. For
 * UploadAndDownloadController the tests look at which handler an action reaches and with which
 * values. For ZTSyncTask they look at which direction Run takes, on a pool thread and when called
 * directly, and at what copies keep. The recorders return distinct results, so a value passed back
 * can be traced to its handler.
 */
#include <parcelkeep/DataReceiveContext.h>
#include <parcelkeep/UploadAndDownloadController.h>
#include <parcelkeep/ZTSyncTask.h>

#include <workyard/PoolStateNotify.h>
#include <workyard/ThreadPool.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

class IAdoSql {}; // the database interface belongs to the jobs; the library only carries the pointer

namespace {

// Records which handler ran with which values.
class RecordingController : public UploadAndDownloadController {
public:
    // Stays empty if no handler ran, which is what the refused rows of the table expect.
    std::string called;
    std::uintptr_t v1 = 0, v2 = 0;
    bool Begin(DataReceiveContext&) override { return true; }
    bool End(DataReceiveContext&) override { return true; }
    void Abort(DataReceiveContext&) override {}

protected:
    bool OnUpload(const std::string& object, std::uintptr_t a, std::uintptr_t b) override {
        return record("upload:" + object, a, b);
    }
    bool OnDownload(const std::string& object, std::uintptr_t a, std::uintptr_t b) override {
        return record("download:" + object, a, b);
    }

private:
    // Returns true for both handlers, so a false from DoObject can come from the dispatch alone.
    bool record(const std::string& what, std::uintptr_t a, std::uintptr_t b) {
        called = what;
        v1 = a;
        v2 = b;
        return true;
    }
};

TEST(UploadAndDownloadControllerTest, DoObjectDispatchesOnTheExactAction) {
    // The last three rows differ from the known actions in case or are empty: the match is exact,
    // and such an action reaches no handler.
    const struct {
        const char* action;
        bool result;
        const char* called;
    } table[] = {
        {"Download", true, "download:obj"},
        {"Upload", true, "upload:obj"},
        {"download", false, ""},
        {"UPLOAD", false, ""},
        {"", false, ""},
    };
    for (const auto& row : table) {
        RecordingController controller;
        IDataReceiver& receiver = controller;
        // The two values differ so that handing them over in the wrong order would show.
        DataReceiveContext context{row.action, 11, 22};
        EXPECT_EQ(receiver.DoObject("obj", context), row.result) << row.action;
        EXPECT_EQ(controller.called, row.called) << row.action;
        if (row.result) {
            EXPECT_EQ(controller.v1, 11u);
            EXPECT_EQ(controller.v2, 22u);
        }
    }
}

// A job that reports which direction ran, on which thread, with which notifier and flag; uploads
// return 7, downloads 9.
class RecordingSync : public ZTSyncTask {
public:
    std::atomic<int> uploads{0}, downloads{0};
    // Starts as true so that a false seen later proves the handler ran and was given false.
    std::atomic<bool> flagSeen{true};
    // This pointer and ranOn are plain members written on a pool thread, so a test has to wait for
    // the pool before reading them.
    PoolStateNotify* notifySeen = nullptr;
    std::thread::id ranOn;
    unsigned long Upload(PoolStateNotify* notify, bool flag) override {
        return note(uploads, notify, flag, 7);
    }
    unsigned long Download(PoolStateNotify* notify, bool flag) override {
        return note(downloads, notify, flag, 9);
    }

private:
    unsigned long note(std::atomic<int>& counter, PoolStateNotify* notify, bool flag, unsigned long result) {
        ++counter;
        flagSeen = flag;
        notifySeen = notify;
        ranOn = std::this_thread::get_id();
        return result;
    }
};

TEST(ZTSyncTaskTest, RunsOnThePoolInTheChosenDirection) {
    ThreadPool pool(2);
    // The direction of upload is left unset here, which also checks that a new task uploads by
    // default.
    RecordingSync upload, download;
    download.SetAsUploadMode(false);
    ASSERT_TRUE(pool.Queue(&upload));
    ASSERT_TRUE(pool.Queue(&download));
    // Both tasks live on this stack and are written by the pool's threads, so the checks wait
    // until the pool has finished with them.
    pool.WaitIdle();
    EXPECT_EQ(upload.uploads, 1);
    EXPECT_EQ(upload.downloads, 0);
    EXPECT_EQ(download.downloads, 1);
    EXPECT_EQ(download.uploads, 0);
    EXPECT_FALSE(upload.flagSeen);
    EXPECT_FALSE(download.flagSeen);
    EXPECT_NE(upload.ranOn, std::this_thread::get_id());
    EXPECT_NE(upload.notifySeen, nullptr) << "the pool's notifier is passed on";

    // From here on Run is called on the test's own thread, which makes its return value visible; a
    // queued task's result is not seen above.
    std::atomic<bool> stopping{false};
    PoolStateNotify notify(stopping);
    EXPECT_EQ(upload.Run(&notify), 7u) << "Run returns the subclass's Upload result";
    EXPECT_EQ(download.Run(&notify), 9u) << "Run returns the subclass's Download result";
    EXPECT_EQ(download.notifySeen, &notify);
}

TEST(ZTSyncTaskTest, BaseTaskReturnsZeroInBothModes) {
    ZTSyncTask task;
    EXPECT_FALSE(task.IsAutoDelete());
    // A null notifier is fine for the base task, whose Upload and Download don't look at it.
    EXPECT_EQ(task.Run(nullptr), 0u);
    task.SetAsUploadMode(false);
    EXPECT_EQ(task.Run(nullptr), 0u);
}

TEST(ZTSyncTaskTest, CopiesKeepDirectionAndDatabasePointer) {
    IAdoSql sql;
    RecordingSync original;
    original.SetAsUploadMode(false);
    original.SetAdoSqlPtr(&sql);
    // Copies the ZTSyncTask part of the recorder, so the copy has the base handlers, which return
    // 0 in both directions. Its direction therefore can't be seen by running it.
    ZTSyncTask copy(original);
    EXPECT_EQ(copy.GetAdoSqlPtr(), &sql);
    ZTSyncTask assigned(true);
    assigned = original;
    EXPECT_EQ(assigned.GetAdoSqlPtr(), &sql);
    RecordingSync probe;
    // Assigns through the base class to move the copied direction into a task that records. The
    // recorder can't be assigned as a whole, because its atomic members have no copy assignment.
    static_cast<ZTSyncTask&>(probe) = assigned;
    // The direction has gone from original to assigned to probe by now; a probe that had kept its
    // default would count an upload.
    probe.Run(nullptr);
    EXPECT_EQ(probe.downloads, 1) << "the copied direction is download";
    EXPECT_TRUE(ZTSyncTask(true).IsAutoDelete());
}

} // namespace
