// Downloads and applies killed at each step of a file replacement, and the next check or apply after them.
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include "testsupport/KillAtStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace testsupport;
using durable::Step;

namespace {

// In the order a replacement goes through them. Before Replaced the old file is in place, from
// Replaced on the new one.
constexpr Step kSteps[] = {Step::Opened, Step::Written, Step::Synced, Step::Replaced, Step::FolderSynced};

// The names of every file below `folder`, relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            names.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return names;
}

// Each test kills one operation at a chosen step, looks at the files it left, then runs the next
// operation in the same folders and checks that the leftover is gone.
class InterruptedTest : public ::testing::Test {
protected:
    void SetUp() override {
        site.WriteLocal();
        site.Publish({"sp0.zip"});
        // Plain filler and not a real archive: it is only downloaded and compared, never unpacked.
        WriteFile(site.serverRoot + "packs/v71/sp0.zip", std::string(600000, 'p'));
    }
    // Records one waiting pack, sp0, that replaces bin/a.dll and adds conf/new.ini.
    void waitingPack() {
        // Puts the old content back, so that each round of a loop starts from the same state.
        WriteFile(site.targetDir + "bin/a.dll", "old a");
        WriteFile(site.updateDir + "sp0/bin/a.dll", "new a");
        WriteFile(site.updateDir + "sp0/conf/new.ini", "new ini");
        WriteFile(site.updateDir + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp0\r\n");
    }

    DimeLogCapture log;
    UpdateSite site;
};

TEST_F(InterruptedTest, AKilledDownloadLeavesNoPartialPackAndTheNextCheckRemovesItsLeftover) {
    const std::set<std::string> settings = {"update_local.ini", "sp_dirs.ini", "update_server.ini"};
    // Files of the same look that are not the temporary file of anything a check downloads stay.
    WriteFile(site.updateDir + "other.zip.tmp~", "not ours");
    WriteFile(site.updateDir + "sp0.zip.part", "not ours");
    int first = 0, last = 0;
    // Download works from the list that a check has stored, so one check must come first.
    ASSERT_TRUE(site.facade.Check(first, last));
    for (Step step : kSteps) {
        // The round before may have left the whole pack here, which would hide what this round
        // does.
        std::filesystem::remove(site.updateDir + "sp0.zip");
        ASSERT_TRUE(durable::testing::RunKilledAt({step, 1, "sp0.zip"}, [&] { site.facade.Download(0, 0); }))
            << static_cast<int>(step);
        const std::string pack = ReadFile(site.updateDir + "sp0.zip");
        // ReadFile gives "<missing>" for a file that does not exist. The pack may be absent or
        // complete, but never part of its 600000 bytes.
        EXPECT_TRUE(pack == "<missing>" || pack == std::string(600000, 'p')) << static_cast<int>(step);
        std::set<std::string> allowed = settings;
        allowed.insert({"sp0.zip", "sp0.zip.tmp~", "other.zip.tmp~", "sp0.zip.part"});
        for (const std::string& name : FilesBelow(site.updateDir)) {
            EXPECT_TRUE(allowed.count(name)) << name;
        }
        // This check clears the temporary file of sp0.zip, which the list names. other.zip is not
        // listed and .part is another ending, so both of those files must survive.
        ASSERT_TRUE(site.facade.Check(first, last));
        EXPECT_FALSE(Exists(site.updateDir + "sp0.zip.tmp~")) << static_cast<int>(step);
        EXPECT_EQ(ReadFile(site.updateDir + "other.zip.tmp~"), "not ours");
        EXPECT_EQ(ReadFile(site.updateDir + "sp0.zip.part"), "not ours");
    }
}

TEST_F(InterruptedTest, AKilledApplyLeavesEveryFileWholeAndTheNextApplyRemovesItsLeftover) {
    // Differs from the apply's temporary file, bin/a.dll.tmp~, only in the last character, so a
    // clean-up that matches too loosely would delete it.
    WriteFile(site.targetDir + "bin/a.dll.tmp", "the installation's own");
    for (Step step : kSteps) {
        waitingPack();
        ASSERT_TRUE(durable::testing::RunKilledAt({step, 1, "a.dll"}, [&] { site.facade.Update(); }))
            << static_cast<int>(step);
        const std::string a = ReadFile(site.targetDir + "bin/a.dll");
        // Either version is right, depending on the step; a mix or a shortened file is not.
        EXPECT_TRUE(a == "old a" || a == "new a") << static_cast<int>(step) << ": " << a;
        for (const std::string& name : FilesBelow(site.targetDir)) {
            EXPECT_TRUE(name == "bin/a.dll" || name == "bin/a.dll.tmp~" || name == "bin/a.dll.tmp" ||
                        name == "conf/new.ini")
                << name;
        }
        // The killed apply has left the pack recorded as waiting, so a second Update can complete
        // it.
        EXPECT_TRUE(site.facade.Update());
        EXPECT_EQ(ReadFile(site.targetDir + "bin/a.dll"), "new a");
        EXPECT_EQ(FilesBelow(site.targetDir),
                  (std::set<std::string>{"bin/a.dll", "bin/a.dll.tmp", "conf/new.ini"}))
            << static_cast<int>(step);
    }
}

TEST_F(InterruptedTest, DiscardingPacksAfterAKilledApplyRemovesItsLeftover) {
    waitingPack();
    // Killed after the content is written but before the replacement, so the temporary file is
    // sure to be there and a.dll is still old.
    ASSERT_TRUE(durable::testing::RunKilledAt({Step::Written, 1, "a.dll"}, [&] { site.facade.Update(); }));
    ASSERT_TRUE(Exists(site.targetDir + "bin/a.dll.tmp~"));
    EXPECT_TRUE(site.facade.DeletePatch());
    EXPECT_EQ(FilesBelow(site.targetDir), (std::set<std::string>{"bin/a.dll"}));
    // Discarding does not finish the interrupted apply.
    EXPECT_EQ(ReadFile(site.targetDir + "bin/a.dll"), "old a");
}

} // namespace
