/*
 * Tests when the temporary file beside a target may be removed: once its writer is gone, but not
 * while a writer holds its lock, nor when something other than a plain file has that name. Each
 * test works in its own folder, named by process and test, so parallel runs do not collide.
 */
#include "durable/FileSync.h"

#include "durable/ReplacementFile.h"
#include "testsupport/KillAtStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using durable::RemoveLeftover;
using durable::TemporaryPath;

namespace {

class LeftoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("leftover-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        target = (dir / "pack.zip").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string target;
};

TEST_F(LeftoverTest, RemovesWhatAKilledWriterLeft) {
    ASSERT_TRUE(durable::testing::RunKilledAt({durable::Step::Written, 1, ""}, [&] {
        durable::ReplacementFile file(target);
        file.Open();
        file.Write("partial", 7);
        file.Commit();
    }));
    ASSERT_TRUE(fs::exists(TemporaryPath(target)));
    EXPECT_TRUE(RemoveLeftover(target));
    EXPECT_TRUE(fs::is_empty(dir));
    // The temporary name is gone by now, so the open inside fails with ENOENT, which counts as
    // success.
    EXPECT_TRUE(RemoveLeftover(target)) << "nothing left is no failure";
}

TEST_F(LeftoverTest, LeavesAWriterInProgressAlone) {
    durable::ReplacementFile file(target);
    ASSERT_TRUE(file.Open());
    // The lock belongs to the open file, not the process, so the second open inside RemoveLeftover
    // is refused even here.
    EXPECT_FALSE(RemoveLeftover(target));
    ASSERT_TRUE(file.Write("whole", 5) && file.Commit()) << file.Error();
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(LeftoverTest, LeavesAnythingButAPlainFileAlone) {
    const std::string elsewhere = (dir / "elsewhere").string();
    std::ofstream(elsewhere) << "not ours";
    fs::create_symlink(elsewhere, TemporaryPath(target));
    // O_NOFOLLOW makes the open fail on the link itself, so the file it points to is not reached.
    EXPECT_FALSE(RemoveLeftover(target));
    EXPECT_TRUE(fs::is_symlink(TemporaryPath(target)));
    fs::remove(TemporaryPath(target));
    fs::create_directory(TemporaryPath(target));
    // A directory can be opened and locked, so here it is the S_ISREG test that refuses.
    EXPECT_FALSE(RemoveLeftover(target));
    EXPECT_TRUE(fs::is_directory(TemporaryPath(target)));
    EXPECT_TRUE(fs::exists(elsewhere));
}

} // namespace
