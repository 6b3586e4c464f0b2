/*
 * Runs the facade's applying side against temporary update and target folders: Update, Uninstall,
 * DeletePatch, GetStartExe and copyDir. A test lays out pack folders and writes the local settings
 * file that names them as waiting, then calls the facade and compares the files, the uninstall
 * list, the settings and the log with what it expects. The uninstall list links two of the calls:
 * Update writes it and Uninstall works through it.
 */
#include "support/DimeLogCapture.h"
#include "support/FacadeProbe.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        facade.SetUpdateDir(updateDir);
        facade.SetTargetDir(targetDir);
    }
    // Records `folders` as the waiting packs.
    void waiting(const std::vector<std::string>& folders, const std::string& extra = "") {
        // `extra` stands before the [UNZIP_DIRS] header, so its lines belong to [LOCAL]. The index
        // 7 is what later checks compare with.
        std::string text = "[LOCAL]\r\nLastSpIndex=7\r\n" + extra +
                           "[UNZIP_DIRS]\r\nCount=" + std::to_string(folders.size()) + "\r\n";
        for (std::size_t k = 0; k < folders.size(); ++k) {
            text += "SpDir" + std::to_string(k) + "=" + folders[k] + "\r\n";
        }
        WriteFile(updateDir + "update_local.ini", text);
    }
    std::string local(const std::string& section, const std::string& key) const {
        return profile::GetProfileString(updateDir + "update_local.ini", section, key, "<none>");
    }
    std::string uninstallList() const { return ReadFile(updateDir + "uninstall_list.txt"); }

    DimeLogCapture log;
    // Must be declared before the two folders, whose initializers call it.
    TempFolder temp;
    std::string updateDir = temp.Folder("update");
    std::string targetDir = temp.Folder("target");
    FacadeProbe facade;
};

// A file that was there before the update must stay out of the list, since Uninstall removes what
// is listed. Applying resets Count to 0 but leaves LastSpIndex at 7, so the packs still count as
// received.
TEST_F(ApplyTest, OnlyCreatedFilesAreListedAndReplacedOnesAreNot) {
    WriteFile(targetDir + "conf/old.ini", "old");
    WriteFile(targetDir + "bin/a.dll", "old a");
    WriteFile(updateDir + "sp0/conf/new.ini", "new ini");
    WriteFile(updateDir + "sp0/bin/a.dll", "new a");
    waiting({"sp0"});
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(uninstallList(), "1," + targetDir + "conf/new.ini\r\n");
    EXPECT_EQ(ReadFile(targetDir + "bin/a.dll"), "new a");
    EXPECT_EQ(ReadFile(targetDir + "conf/new.ini"), "new ini");
    EXPECT_FALSE(Exists(updateDir + "sp0"));
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "7");
    EXPECT_TRUE(log.Has("Update Zentrilo according to update packag."));
    EXPECT_TRUE(log.Has("Update file package " + updateDir + "sp0/."));
    EXPECT_TRUE(
        log.Has("Update and copy file from " + updateDir + "sp0/bin/a.dll to " + targetDir + "bin/a.dll."));
}

TEST_F(ApplyTest, NewFolderIsListedAfterItsContentAndUninstallRemovesBoth) {
    WriteFile(updateDir + "sp0/x/y/f.txt", "f");
    WriteFile(updateDir + "sp1/x/g.txt", "g");
    WriteFile(updateDir + "sp_dirs.ini", "s");
    WriteFile(updateDir + "update_server.ini", "u");
    WriteFile(targetDir + "keep.txt", "kept");
    waiting({"sp0", "sp1"});
    EXPECT_TRUE(facade.Update());
    // In a list line, 1 marks a file and 0 a folder. The first pack creates x/ and x/y/, each
    // listed after its content so that it is empty when its turn to be removed comes. The second
    // pack finds x/ already there and lists just its file.
    EXPECT_EQ(uninstallList(), "1," + targetDir + "x/y/f.txt\r\n0," + targetDir + "x/y/\r\n0," + targetDir +
                                   "x/\r\n1," + targetDir + "x/g.txt\r\n");
    EXPECT_TRUE(facade.Uninstall());
    // The second pack's file is listed after x/, so x/ is still full when its line comes: it stays, emptied.
    EXPECT_FALSE(Exists(targetDir + "x/y"));
    EXPECT_FALSE(Exists(targetDir + "x/g.txt"));
    EXPECT_TRUE(Exists(targetDir + "x"));
    EXPECT_EQ(ReadFile(targetDir + "keep.txt"), "kept");
    EXPECT_FALSE(Exists(updateDir + "uninstall_list.txt"));
    EXPECT_FALSE(Exists(updateDir + "sp_dirs.ini"));
    EXPECT_FALSE(Exists(updateDir + "update_server.ini"));
    // The first run removed the list, so there is nothing left to uninstall.
    EXPECT_FALSE(facade.Uninstall());
}

// The expected order is that of names compared in upper case: "A" (0x41) sorts before "_" (0x5F),
// so aab.txt precedes a_b.txt, and B.txt comes last. Plain byte order would give B.txt, a_b.txt,
// aab.txt; comparing in lower case would put a_b.txt before aab.txt.
TEST_F(ApplyTest, FilesAreCopiedInTheNameOrderOfAWindowsListing) {
    for (const char* name : {"a_b.txt", "B.txt", "aab.txt"}) {
        WriteFile(updateDir + "sp0/" + name, name);
    }
    waiting({"sp0"});
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(uninstallList(),
              "1," + targetDir + "aab.txt\r\n1," + targetDir + "a_b.txt\r\n1," + targetDir + "B.txt\r\n");
}

// One refused file neither stops the pack nor makes Update fail: other.dll is still copied and its
// source removed, while the source of locked.dll stays in the pack folder.
TEST_F(ApplyTest, ReadOnlyDestinationIsReportedOnceAndItsSourceKept) {
    WriteFile(targetDir + "locked.dll", "old");
    chmod((targetDir + "locked.dll").c_str(), 0444);
    WriteFile(updateDir + "sp0/locked.dll", "new");
    WriteFile(updateDir + "sp0/other.dll", "other");
    waiting({"sp0"});
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(ReadFile(targetDir + "locked.dll"), "old");
    EXPECT_EQ(ReadFile(targetDir + "other.dll"), "other");
    EXPECT_EQ(ReadFile(updateDir + "sp0/locked.dll"), "new");
    EXPECT_FALSE(Exists(updateDir + "sp0/other.dll"));
    auto lines = log.Lines();
    std::string refusal =
        "New " + updateDir + "sp0/locked.dll can not update old " + targetDir + "locked.dll.";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), refusal), 1);
}

// Appended to the update folder, "" names that folder itself and ".." its parent. Were they taken
// as packs, stray.txt and the settings file would be copied into the target.
TEST_F(ApplyTest, EmptyOrEscapingPackFolderNameAppliesNothing) {
    WriteFile(updateDir + "stray.txt", "of the update folder");
    waiting({"", ".."});
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(ReadFile(updateDir + "stray.txt"), "of the update folder");
    EXPECT_FALSE(Exists(targetDir + "stray.txt"));
    EXPECT_FALSE(Exists(targetDir + "update_local.ini"));
}

TEST_F(ApplyTest, ShortPathsInTheListAreNeverRemoved) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    // The test works with relative paths, because the full path of a temporary folder would be too
    // long to count as short.
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    std::filesystem::create_directory("abcdefg");
    WriteFile("a.txt", "short");
    WriteFile("abcdefghi.txt", "long");
    // "abcdefg/" has 8 characters and "a.txt" has 5, and both must stay; "abcdefghi.txt" has 13
    // and goes. The last two lines carry no path and must not make Uninstall fail.
    WriteFile(updateDir + "uninstall_list.txt", "0,abcdefg/\r\n1,a.txt\r\n1,abcdefghi.txt\r\n1\r\n\r\n");
    EXPECT_TRUE(facade.Uninstall());
    EXPECT_TRUE(Exists("abcdefg"));
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_FALSE(Exists("abcdefghi.txt"));
    // The working folder belongs to the whole process, so later tests would inherit it.
    ASSERT_EQ(chdir(saved), 0);
}

TEST_F(ApplyTest, DeletePatchDiscardsThePacksAndLowersLastSpIndex) {
    WriteFile(updateDir + "sp6/bin/a.dll", "a");
    WriteFile(updateDir + "sp7/b.dll", "b");
    waiting({"sp6", "sp7"});
    EXPECT_TRUE(facade.DeletePatch());
    EXPECT_FALSE(Exists(updateDir + "sp6"));
    EXPECT_FALSE(Exists(updateDir + "sp7"));
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "0");
    // Two discarded packs take the index from 7 to 5, so that the next check starts at 6 and
    // offers them again.
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "5");

    // With Count at 0 a second call has no packs to take off, so the index must not sink further.
    EXPECT_TRUE(facade.DeletePatch());
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "5");
}

// A missing index must not be created by the subtraction, and a recorded folder that does not
// exist is no error.
TEST_F(ApplyTest, DeletePatchWithoutLastSpIndexOnlyResetsCount) {
    WriteFile(updateDir + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp0\r\n");
    WriteFile(updateDir + "keep.txt", "kept");
    EXPECT_TRUE(facade.DeletePatch());
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "<none>");
    EXPECT_EQ(ReadFile(updateDir + "keep.txt"), "kept");
}

TEST_F(ApplyTest, StartExeOfTheTargetIsCachedAndReadAgainWhenEmpty) {
    // All the names used below need a file in the target, or GetStartExe would refuse them.
    for (const char* program : {"Zentrilo.exe", "Run_Me.exe", "Other.exe", "Later.exe"}) {
        WriteFile(targetDir + program, "program");
    }
    // There is no server settings file yet, so the default name is returned.
    EXPECT_STREQ(facade.GetStartExe(), "Zentrilo.exe");
    FacadeProbe second;
    second.SetUpdateDir(updateDir);
    second.SetTargetDir(targetDir);
    // Section and key are in lower case here to show that the lookup ignores case.
    WriteFile(updateDir + "update_server.ini", "[service_info]\r\nstartexe=Run_Me.exe\r\n");
    EXPECT_STREQ(second.GetStartExe(), "Run_Me.exe");
    WriteFile(updateDir + "update_server.ini", "[Service_Info]\r\nStartExe=Other.exe\r\n");
    // The object keeps its first non-empty answer, although the file now names Other.exe.
    EXPECT_STREQ(second.GetStartExe(), "Run_Me.exe");

    FacadeProbe third;
    third.SetUpdateDir(updateDir);
    third.SetTargetDir(targetDir);
    WriteFile(updateDir + "update_server.ini", "[Service_Info]\r\nStartExe=\r\n");
    // An empty answer is not kept, so the next call reads the file again and finds Later.exe.
    EXPECT_STREQ(third.GetStartExe(), "");
    WriteFile(updateDir + "update_server.ini", "[Service_Info]\r\nStartExe=Later.exe\r\n");
    EXPECT_STREQ(third.GetStartExe(), "Later.exe");
}

TEST_F(ApplyTest, StartExeThatIsNoPlainProgramOfTheTargetIsRefused) {
    WriteFile(targetDir + "bin/zentrilo", "program");
    WriteFile(targetDir + "Zentrilo.exe", "program");
    std::filesystem::create_symlink("/bin/sh", targetDir + "shell");
    const std::string notPlain = "it is not a plain program name";
    const std::string notThere = "it is not a program in the target folder " + targetDir;
    // Names with a space, a slash or a leading "-" fail on their form alone. The others pass that
    // test and fail in the target folder: two do not exist, "bin" is a folder, and "shell" is a
    // link to a program outside.
    const std::pair<const char*, std::string> cases[] = {
        {"Zentrilo.exe --reset", notPlain},
        {"bin/zentrilo", notPlain},
        {"../Zentrilo.exe", notPlain},
        {"/bin/sh", notPlain},
        {"-rf", notPlain},
        {"Zentrilo.exe;reboot", notThere},
        {"missing.exe", notThere},
        {"bin", notThere},
        {"shell", notThere},
    };
    for (const auto& [name, reason] : cases) {
        // A new probe for each name, so that no kept answer can stand in for the one under test.
        FacadeProbe probe;
        probe.SetUpdateDir(updateDir);
        probe.SetTargetDir(targetDir);
        WriteFile(updateDir + "update_server.ini",
                  std::string("[Service_Info]\r\nStartExe=") + name + "\r\n");
        log.Clear();
        EXPECT_STREQ(probe.GetStartExe(), "") << name;
        EXPECT_TRUE(log.Has("Refused StartExe " + std::string(name) + ": " + reason + ".")) << name;
    }
}

// An existing source folder and an empty path give the same result: false, and an untouched
// target.
TEST_F(ApplyTest, CopyDirCopiesNothing) {
    WriteFile(updateDir + "a/f.txt", "f");
    EXPECT_FALSE(facade.copyDir(updateDir + "a/", targetDir, true));
    EXPECT_FALSE(facade.copyDir("", targetDir, false));
    EXPECT_FALSE(Exists(targetDir + "f.txt"));
}

} // namespace
