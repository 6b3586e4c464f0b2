/*
 * Tests replacing a file through a locked temporary beside it: contents, backup, permissions,
 * kills at each listed step, competing writers and refused opens. The fixture gives each test a
 * fresh folder, and names() lists all of it, so a forgotten temporary file shows up as an extra
 * name. Most replacements go through replace(), which runs Open, two Writes and Commit on one
 * object.
 */
#include "durable/ReplacementFile.h"

#include "durable/FileSync.h"
#include "testsupport/KillAtStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using durable::ReplacementFile;
using durable::Step;
using durable::TemporaryPath;

namespace {

class ReplacementFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("durable-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        target = (dir / "library.xml").string();
        backup = target + ".bak";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as empty text, so a lost target fails the comparisons
    // rather than passing unnoticed.
    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    // Replaces the target with `text`, written in two pieces, keeping the previous one as the backup.
    bool replace(const std::string& text, durable::Sync sync = durable::Sync::AtCommit) {
        ReplacementFile file(target);
        // "new content" has 11 bytes and is written as 5 and then 6, so a kill after the first
        // Write leaves a partial temporary file.
        const std::size_t half = text.size() / 2;
        return file.Open(durable::kKeepMode, sync) && file.Write(text.data(), half) &&
               file.Write(text.data() + half, text.size() - half) && file.Commit(backup);
    }

    fs::path dir;
    std::string target;
    std::string backup;
};

TEST_F(ReplacementFileTest, ReplacesTheTargetAndLeavesNothingElse) {
    put(target, "old content");
    ASSERT_TRUE(replace("new content"));
    EXPECT_EQ(get(target), "new content");
    EXPECT_EQ(get(backup), "old content");
    EXPECT_EQ(names(), (std::set<std::string>{"library.xml", "library.xml.bak"}));
}

TEST_F(ReplacementFileTest, GivesTheTargetTheRequestedPermissions) {
    struct Case {
        int existing; // -1: no file yet
        unsigned requested;
        unsigned expected;
    };
    // With kKeepMode a new file gets 0644 and an existing one keeps its own mode; an explicit mode
    // wins over both. The temporary file is created 0600, so the 0644 and 0755 cases pass only if
    // Commit changes the mode before the rename.
    const Case cases[] = {
        {-1, durable::kKeepMode, 0644}, {0600, durable::kKeepMode, 0600}, {0600, 0755, 0755}};
    for (const Case& c : cases) {
        // Each case starts without a target, so the mode left by the previous case cannot be the
        // one that is kept.
        fs::remove(target);
        if (c.existing >= 0) {
            put(target, "old");
            ::chmod(target.c_str(), static_cast<mode_t>(c.existing));
        }
        ReplacementFile file(target);
        ASSERT_TRUE(file.Open(c.requested) && file.Write("new", 3) && file.Commit()) << file.Error();
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << "existing " << c.existing;
    }
}

TEST_F(ReplacementFileTest, AKillAtAnyStepLeavesTheTargetWholeAndTheBackupInPlace) {
    const std::set<std::string> allowed = {"library.xml", "library.xml.bak", "library.xml.tmp~",
                                           "library.xml.bak.tmp~"};
    // Both files are rewritten for each step, so every kill starts from the same two contents and
    // the checks can tell which renames took place.
    for (Step step : durable::testing::kAllSteps) {
        put(target, "old content");
        put(backup, "older content");
        ASSERT_TRUE(durable::testing::RunKilledAt({step, 1, ""}, [&] { replace("new content"); }));
        const std::string now = get(target);
        // The rename switches the target from one whole text to the other, so a mixture or an
        // empty file would mean that the target itself was written to.
        EXPECT_TRUE(now == "old content" || now == "new content") << static_cast<int>(step) << ": " << now;
        const std::string kept = get(backup);
        EXPECT_TRUE(kept == "older content" || kept == "old content") << static_cast<int>(step);
        for (const std::string& name : names()) {
            EXPECT_TRUE(allowed.count(name)) << name;
        }
        // The next save takes over what the killed one left.
        ASSERT_TRUE(replace("next content"));
        EXPECT_EQ(get(target), "next content");
        // The backup must hold whatever the target held after the kill: "old content" if the
        // rename had not happened, "new content" if it had. When the kill came between the backup
        // step and the rename, both names already mean the same file, and keepBackup leaves it as
        // it is.
        EXPECT_EQ(get(backup), now);
        EXPECT_EQ(names(), (std::set<std::string>{"library.xml", "library.xml.bak"}))
            << static_cast<int>(step);
    }
}

TEST_F(ReplacementFileTest, WritersOfOneTargetTakeTurns) {
    // Each writer reads the counter after Open and writes it back increased: a lost update shows.
    put(target, "0");
    constexpr int kRounds = 200;
    auto increment = [&] {
        for (int i = 0; i < kRounds; ++i) {
            ReplacementFile file(target);
            // Open waits for the other writer's lock, so the counter must be read after it: a
            // value read earlier could be out of date by the time the lock is ours. Sync::Later
            // spares the loop a forced flush in every round.
            ASSERT_TRUE(file.Open(durable::kKeepMode, durable::Sync::Later)) << file.Error();
            const std::string next = std::to_string(std::stoi(get(target)) + 1);
            ASSERT_TRUE(file.Write(next.data(), next.size()) && file.Commit()) << file.Error();
        }
    };
    std::thread other(increment);
    increment();
    other.join();
    // Two writers of 200 rounds each must reach 400; two that read the same number would leave the
    // total short.
    EXPECT_EQ(get(target), std::to_string(2 * kRounds));
    EXPECT_EQ(names(), std::set<std::string>{"library.xml"});
}

TEST_F(ReplacementFileTest, RefusesWhatItCannotWriteAndTouchesNothing) {
    put(target, "old");
    const std::string elsewhere = (dir / "elsewhere").string();
    put(elsewhere, "not ours");
    // A link at the temporary name would send the writes to `elsewhere` if the open followed it.
    fs::create_symlink(elsewhere, TemporaryPath(target));
    ReplacementFile linked(target);
    EXPECT_FALSE(linked.Open());
    EXPECT_NE(linked.Error().find(TemporaryPath(target)), std::string::npos) << linked.Error();
    // Commit after a failed Open must fail too and leave the target as it was; it keeps the
    // message that Open set.
    EXPECT_FALSE(linked.Commit());
    EXPECT_EQ(get(elsewhere), "not ours");
    EXPECT_EQ(get(target), "old");

    // The temporary file goes in the target's own folder, which is not created, so Open already
    // fails.
    ReplacementFile missing((dir / "no-such-folder" / "file.ini").string());
    EXPECT_FALSE(missing.Open());
    EXPECT_NE(missing.Error().find("no-such-folder"), std::string::npos) << missing.Error();
}

} // namespace
