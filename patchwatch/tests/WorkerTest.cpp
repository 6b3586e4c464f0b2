/*
 * Tests the check that runs on a worker thread: CheckByThread starts it, a listener receives the
 * outcome and Close waits for its end. Most tests arrange the server for a known outcome, start
 * the check, close, and then read the listener's events and the log, which are complete by that
 * time. Others stretch the callback to test a second start, closing and destruction while the
 * worker is busy. The last one takes a single installation through check, update, another check
 * and uninstall.
 */
#include "support/DimeLogCapture.h"
#include "support/RecordingListener.h"
#include "support/UpdateSite.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

using namespace testsupport;

namespace {

// The ways a check can end, in the order in which the worker can reach them.
enum class Outcome { NothingNew, DownloadFails, UnpackingFails, PacksArrive };

// Lays out the server so that a check ends with `outcome`.
void serve(UpdateSite& site, Outcome outcome) {
    site.WriteLocal();
    if (outcome == Outcome::NothingNew) {
        site.Publish({});
        return;
    }
    // The pack is listed for all remaining outcomes. For DownloadFails nothing more is done, so
    // the list names an archive that the server does not have.
    site.Publish({"sp0.zip"});
    if (outcome == Outcome::UnpackingFails) {
        // This file downloads without trouble and fails when it is unpacked.
        WriteFile(site.serverRoot + "packs/v71/sp0.zip", "PK\x03\x04 damaged");
    } else if (outcome == Outcome::PacksArrive) {
        ASSERT_TRUE(
            site.PublishPack("sp0.zip", {{"sp0/bin/new.dll", "new"}, {"sp0/update_note.txt", "Fixes."}}));
    }
}

// The log is declared before the site, so it is destroyed after it and still records while the
// site's facade shuts down.
class WorkerTest : public ::testing::Test {
protected:
    DimeLogCapture log;
    UpdateSite site;
};

TEST_F(WorkerTest, ReportFlagDecidesWhichOutcomesReachTheListener) {
    struct Case {
        Outcome outcome;
        bool report;
        std::vector<std::string> events;
        const char* lastLine;
    };
    // Without the report flag the "none" events are held back, but "arrive" comes through either
    // way. The event "none:1" stands for nothing new and "none:2" for a failed download or
    // unpacking.
    const Case cases[] = {
        {Outcome::NothingNew, false, {}, "No Auto Update Info, return."},
        {Outcome::NothingNew, true, {"none:1"}, "No Auto Update Info, return."},
        {Outcome::DownloadFails, false, {}, "Failed to download update files."},
        {Outcome::DownloadFails, true, {"none:2"}, "Failed to download update files."},
        {Outcome::UnpackingFails, false, {}, "Failed tp Unzip update files."},
        {Outcome::UnpackingFails, true, {"none:2"}, "Failed tp Unzip update files."},
        {Outcome::PacksArrive, false, {"arrive:Fixes.\r\n\r\n"}, "End checking update info."},
        {Outcome::PacksArrive, true, {"arrive:Fixes.\r\n\r\n"}, "End checking update info."},
    };
    for (const Case& c : cases) {
        // A new site per row keeps packs and ini values of one outcome from influencing the next.
        UpdateSite fresh;
        serve(fresh, c.outcome);
        // The capture lasts for the whole test, so lines of an earlier row would otherwise satisfy
        // the checks below.
        log.Clear();
        RecordingListener listener(&fresh.facade);
        ASSERT_TRUE(fresh.facade.CheckByThread(&listener, c.report));
        // Must come before the checks and before the listener goes out of scope, since the worker
        // may call the listener until Close returns.
        fresh.facade.Close();
        EXPECT_EQ(listener.Events(), c.events) << static_cast<int>(c.outcome) << " " << c.report;
        EXPECT_FALSE(fresh.facade.IsChecking());
        // Rows without events have no callback in which checkingInside could have been noted.
        if (!c.events.empty()) {
            EXPECT_TRUE(listener.checkingInside) << "a callback comes before the check counts as ended";
        }
        auto lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
        EXPECT_TRUE(log.Has("Begin to check update info."));
        EXPECT_EQ(log.Has("Tell front end update info."), c.outcome == Outcome::PacksArrive);
    }
}

TEST_F(WorkerTest, NullListenerKeepsTheEarlierOne) {
    serve(site, Outcome::NothingNew);
    RecordingListener first;
    ASSERT_TRUE(site.facade.CheckByThread(&first, false));
    site.facade.Close();
    // The null pointer keeps the first listener, but the new report flag is taken over. The first
    // run was silent, so the one event below belongs to this run.
    ASSERT_TRUE(site.facade.CheckByThread(nullptr, true));
    site.facade.Close();
    EXPECT_EQ(first.Events(), std::vector<std::string>{"none:1"});
    EXPECT_TRUE(log.Has("\n\n Successed to start auto update thread"));
}

TEST_F(WorkerTest, SecondCheckIsRefusedWhileAListenerBlocks) {
    serve(site, Outcome::NothingNew);
    // The second argument makes the listener stay in its callback until Release, which holds the
    // worker at a known point.
    RecordingListener first(&site.facade, true);
    RecordingListener second;
    ASSERT_TRUE(site.facade.CheckByThread(&first, true));
    // Without this wait the second call could come before the worker has reached the callback.
    ASSERT_TRUE(first.WaitForCallback());
    EXPECT_TRUE(site.facade.IsChecking());
    // The refused call also returns true, so the result does not show that a new check began. The
    // unchanged notifier and flag do.
    EXPECT_TRUE(site.facade.CheckByThread(&second, false));
    EXPECT_EQ(site.facade.notifier, &first);
    EXPECT_TRUE(site.facade.reportNoPacket);
    // Has to come before Close, which would otherwise wait for a callback that cannot end.
    first.Release();
    site.facade.Close();
    EXPECT_FALSE(site.facade.IsChecking());
    EXPECT_TRUE(first.checkingInside);
    EXPECT_TRUE(second.Events().empty());
}

TEST_F(WorkerTest, CloseWaitsForTheWorker) {
    serve(site, Outcome::NothingNew);
    RecordingListener slow;
    // The delay makes it very likely that Close is called while the callback is still running, so
    // a Close that does not wait would be noticed.
    slow.during = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    ASSERT_TRUE(site.facade.CheckByThread(&slow, true));
    EXPECT_TRUE(site.facade.Close());
    EXPECT_TRUE(slow.returned);
    EXPECT_FALSE(site.facade.IsChecking());
    // Closing again with no worker running also succeeds.
    EXPECT_TRUE(site.facade.Close());
}

TEST_F(WorkerTest, DestroyingTheFacadeWaitsForItsRunningWorker) {
    serve(site, Outcome::NothingNew);
    RecordingListener slow;
    slow.during = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    // A facade of its own, because the test must destroy it at a chosen moment while the site
    // stays alive.
    auto facade = std::make_unique<ZTChkUpdFacade>();
    facade->SetUpdateDir(site.updateDir);
    ASSERT_TRUE(facade->CheckByThread(&slow, true));
    facade.reset();
    EXPECT_TRUE(slow.returned);
}

TEST_F(WorkerTest, ListenerMayDestroyTheFacadeInsideItsCallback) {
    serve(site, Outcome::PacksArrive);
    auto* facade = new ZTChkUpdFacade;
    facade->SetUpdateDir(site.updateDir);
    RecordingListener listener;
    // The delete runs on the worker thread itself, so the destructor cannot wait for the worker
    // here: a thread cannot join itself.
    listener.during = [facade] { delete facade; };
    ASSERT_TRUE(facade->CheckByThread(&listener, true));
    // No facade is left to close, so the test polls the log for at most 1000 * 5 ms = 5 s. The
    // awaited line comes after the callback, which means the worker has to finish without touching
    // the deleted object.
    for (int i = 0; i < 1000 && !log.Has("End checking update info."); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(listener.returned);
    EXPECT_EQ(listener.Events().size(), 1u);
}

TEST_F(WorkerTest, BackgroundCheckThenUpdateAndUninstallOnOneInstallation) {
    site.WriteLocal();
    site.Publish({"sp0.zip", "sp1.zip"});
    // Both packs carry bin/tool.dll. The content "tool 2" after the update shows that sp1 was
    // copied after sp0.
    ASSERT_TRUE(
        site.PublishPack("sp0.zip", {{"sp0/bin/tool.dll", "tool 1"}, {"sp0/update_note.txt", "First."}}));
    ASSERT_TRUE(site.PublishPack("sp1.zip", {{"sp1/bin/tool.dll", "tool 2"},
                                             {"sp1/plugins/extra.dll", "extra"},
                                             {"sp1/update_note.txt", "Second."}}));
    RecordingListener listener;
    ASSERT_TRUE(site.facade.CheckByThread(&listener, true));
    site.facade.Close();
    EXPECT_EQ(listener.Events(), std::vector<std::string>{"arrive:First.\r\n\r\nSecond.\r\n\r\n"});
    EXPECT_EQ(profile::GetProfileInt(site.updateDir + "update_local.ini", "UNZIP_DIRS", "Count", -1), 2);

    ASSERT_TRUE(site.facade.Update());
    EXPECT_EQ(ReadFile(site.targetDir + "bin/tool.dll"), "tool 2");
    EXPECT_EQ(ReadFile(site.targetDir + "plugins/extra.dll"), "extra");
    const std::string t = site.targetDir;
    // Files are marked 1 and folders 0, and a file stands before its folder, so going down the
    // list empties a folder before its own turn comes. The tool.dll of both packs is listed once.
    EXPECT_EQ(ReadFile(site.updateDir + "uninstall_list.txt"),
              "1," + t + "bin/tool.dll\r\n0," + t + "bin/\r\n1," + t + "plugins/extra.dll\r\n0," + t +
                  "plugins/\r\n");

    // The next check finds nothing new: the packs count as unpacked.
    RecordingListener again;
    ASSERT_TRUE(site.facade.CheckByThread(&again, true));
    site.facade.Close();
    EXPECT_EQ(again.Events(), std::vector<std::string>{"none:1"});

    // Removes the files and the folders that the update created, and then the list itself.
    ASSERT_TRUE(site.facade.Uninstall());
    EXPECT_FALSE(Exists(t + "bin"));
    EXPECT_FALSE(Exists(t + "plugins"));
    EXPECT_FALSE(Exists(site.updateDir + "uninstall_list.txt"));
}

} // namespace
