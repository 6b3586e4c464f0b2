/*
 * Tests the unpacking step without a download: archives are put into the update folder and listed
 * in downloadedPacks, then Unzip is called with the number of the first pack. Its results are read
 * from the gathered notes, from update_local.ini, from the log and from which archives are left.
 * The number passed in matters, because it is the base for LastSpIndex and decides what a run that
 * unpacks nothing returns and writes.
 */
#include "support/DimeLogCapture.h"
#include "support/FacadeProbe.h"
#include "support/ZipBuilder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

using namespace testsupport;

namespace {

class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override { facade.SetUpdateDir(updateDir); }
    // Makes a well-formed pack and queues it, so the order of calls is the order of unpacking.
    // "sp1.zip" gets the folder sp1 with sp1/bin/sp1.dll containing "code of sp1". An empty note
    // means that the archive has no note file at all.
    void pack(const std::string& name, const std::string& note) {
        std::string folder = facade.GetSpDir(name);
        std::vector<ZipEntry> entries{{folder + "/bin/" + folder + ".dll", "code of " + folder}};
        if (!note.empty()) {
            entries.push_back({folder + "/update_note.txt", note});
        }
        // A failed assertion leaves just this helper, before the pack is queued; the calling test
        // goes on.
        ASSERT_TRUE(MakeZip(updateDir + name, entries));
        facade.downloadedPacks.push_back(name);
    }
    void damaged(const std::string& name) {
        // Starts with the signature of a zip entry but has no directory at its end, so it looks
        // like a zip and cannot be opened as one.
        WriteFile(updateDir + name, "PK\x03\x04 this is no archive");
        facade.downloadedPacks.push_back(name);
    }
    std::string local(const std::string& section, const std::string& key) const {
        // The default tells a missing key from an empty value.
        return profile::GetProfileString(updateDir + "update_local.ini", section, key, "<none>");
    }

    DimeLogCapture log;
    TempFolder temp;
    std::string updateDir = temp.Folder("update");
    FacadeProbe facade;
    std::string notes;
};

TEST_F(UnzipTest, ThreePacksAreRecordedWithTheirNotesAndArchivesDeleted) {
    pack("sp0.zip", "note zero");
    pack("sp1.zip", "note one");
    pack("sp2.zip", "note two");
    EXPECT_TRUE(facade.Unzip(0, notes));
    // Each note is followed by a blank line, the last one included.
    EXPECT_EQ(notes, "note zero\r\n\r\nnote one\r\n\r\nnote two\r\n\r\n");
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir0"), "sp0");
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir1"), "sp1");
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir2"), "sp2");
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "3");
    // The last index is the first number plus the packs unpacked minus one: 0 + 3 - 1 = 2.
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "2");
    for (const char* name : {"sp0", "sp1", "sp2"}) {
        EXPECT_FALSE(Exists(updateDir + name + ".zip"));
        EXPECT_FALSE(Exists(updateDir + name + "/update_note.txt"));
        EXPECT_EQ(ReadFile(updateDir + name + "/bin/" + name + ".dll"), std::string("code of ") + name);
    }
    EXPECT_TRUE(log.Has("Successed to unzip update file " + updateDir + "sp1.zip"));
}

TEST_F(UnzipTest, DamagedLaterPackEndsTheRunAndStaysForTheNextCheck) {
    WriteFile(updateDir + "update_local.ini", "[LOCAL]\r\nLastSpIndex=4\r\n");
    pack("sp5.zip", "five");
    damaged("sp6.zip");
    // One good pack is enough for true. The index moves to 5 + 1 - 1 = 5, so sp6 still counts as
    // new, and its archive is not deleted.
    EXPECT_TRUE(facade.Unzip(5, notes));
    EXPECT_EQ(notes, "five\r\n\r\n");
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir0"), "sp5");
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir1"), "<none>");
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "1");
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "5");
    EXPECT_TRUE(Exists(updateDir + "sp6.zip"));
    EXPECT_TRUE(log.Has("Failed to unzip update file " + updateDir + "sp6.zip"));
}

TEST_F(UnzipTest, NothingUnpackedFromPackZeroWritesNothing) {
    damaged("sp0.zip");
    // With first number 0 and no pack unpacked the result is false and the ini file is not even
    // created. The next test shows the different result for a later first number.
    EXPECT_FALSE(facade.Unzip(0, notes));
    EXPECT_FALSE(Exists(updateDir + "update_local.ini"));
    EXPECT_TRUE(notes.empty());
}

TEST_F(UnzipTest, NothingUnpackedFromALaterPackWritesCountZeroAndKeepsLastSpIndex) {
    WriteFile(updateDir + "update_local.ini", "[LOCAL]\r\nLastSpIndex=2\r\n");
    damaged("sp3.zip");
    // True although nothing was unpacked: the count is written as 0, and LastSpIndex stays at 3 +
    // 0 - 1 = 2.
    EXPECT_TRUE(facade.Unzip(3, notes));
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(local("LOCAL", "LastSpIndex"), "2");
    EXPECT_TRUE(notes.empty());
}

TEST_F(UnzipTest, LeftoverPackFolderIsRemovedBeforeExtraction) {
    // Both a file and a subfolder are left over, so removing just the top-level files would not
    // pass.
    WriteFile(updateDir + "sp0/stale/old.dll", "stale");
    WriteFile(updateDir + "sp0/stale.txt", "stale");
    pack("sp0.zip", "");
    EXPECT_TRUE(facade.Unzip(0, notes));
    EXPECT_FALSE(Exists(updateDir + "sp0/stale.txt"));
    EXPECT_FALSE(Exists(updateDir + "sp0/stale"));
    EXPECT_TRUE(Exists(updateDir + "sp0/bin/sp0.dll"));
    // A pack without a note still adds its separator.
    EXPECT_EQ(notes, "\r\n\r\n");
}

TEST_F(UnzipTest, NoteEndsAtItsFirstZeroByte) {
    // The explicit length of 12 (6 + 1 + 5) keeps the zero byte and "after" in the string; without
    // it the literal would already end at "before".
    pack("sp0.zip", std::string("before\0after", 12));
    EXPECT_TRUE(facade.Unzip(0, notes));
    EXPECT_EQ(notes, "before\r\n\r\n");
}

TEST_F(UnzipTest, NoteThatIsAFolderCountsAsNoNote) {
    // The trailing slash makes the note's path a folder, which can be found by name but not read
    // as text.
    ASSERT_TRUE(MakeZip(updateDir + "sp0.zip", {{"sp0/update_note.txt/", ""}, {"sp0/a.dll", "a"}}));
    facade.downloadedPacks.push_back("sp0.zip");
    EXPECT_TRUE(facade.Unzip(0, notes));
    EXPECT_EQ(notes, "\r\n\r\n");
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), "1");
}

TEST_F(UnzipTest, ArchiveOutsideItsPackFolderStillCounts) {
    // Success depends on the extraction, not on the pack folder existing. The recorded name is
    // derived from the archive's name, so it is sp0 even though the files went to "other".
    ASSERT_TRUE(MakeZip(updateDir + "sp0.zip", {{"other/file.txt", "x"}}));
    facade.downloadedPacks.push_back("sp0.zip");
    EXPECT_TRUE(facade.Unzip(0, notes));
    EXPECT_EQ(local("UNZIP_DIRS", "SpDir0"), "sp0");
    EXPECT_TRUE(Exists(updateDir + "other/file.txt"));
}

TEST_F(UnzipTest, PackFolderIsTheNameCutAtItsLastDot) {
    // A dot in first place does not count as a cut, so ".zip" stays whole, while "x." loses its
    // dot and a name without a dot is unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"sp3.zip", "sp3"}, {"a.b.zip", "a.b"}, {".zip", ".zip"}, {"sp3", "sp3"}, {"x.", "x"}, {"", ""}};
    for (auto [name, folder] : cases) {
        EXPECT_EQ(facade.GetSpDir(name), folder) << name;
    }
}

TEST_F(UnzipTest, MissingOrEmptyNoteLeavesTheOutputAlone) {
    // Filled beforehand to show that neither a missing nor an empty note clears the caller's
    // string.
    std::string note = "kept";
    facade.GetNoteText("nothing", note);
    EXPECT_EQ(note, "kept");
    WriteFile(updateDir + "sp0/update_note.txt", "");
    facade.GetNoteText("sp0", note);
    EXPECT_EQ(note, "kept");
    // The note file is removed after reading, even when it gave no text.
    EXPECT_FALSE(Exists(updateDir + "sp0/update_note.txt"));
}

} // namespace
