/*
 * Builds small archives and unpacks them to see where UnzipPack puts the entries, which ones it
 * passes over and when it returns false. Archive and destination lie side by side in one temporary
 * folder, so an entry that climbs out of the destination would land where a test can look for it.
 * Entries that are passed over leave the result true, while a damaged entry or an unreadable
 * archive makes it false.
 */
#include "support/ZipBuilder.h"
#include "testsupport/TempFolder.h"

#include "UnzipPack.h"

#include <gtest/gtest.h>

using namespace testsupport;
using patchwatch::UnzipPack;

namespace {

class UnzipPackTest : public ::testing::Test {
protected:
    std::string archive() const { return temp.Path() + "pack.zip"; }
    TempFolder temp;
    // Initialised from temp, which must stay declared first. File names are appended directly, so
    // the folder path has to end in a separator.
    std::string dest = temp.Folder("dest");
};

TEST_F(UnzipPackTest, StoredDeflatedAndFolderEntriesLandUnderTheirPaths) {
    std::string big(200000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The period of 251 does not fit power-of-two buffers: byte 65536 is 25 where byte 0 is 0,
        // so a lost or repeated 64 KiB block changes the content.
        big[i] = static_cast<char>(i % 251);
    }
    // Covers a stored entry, a compressed one, folder entries, backslashes as separators and a
    // leading "./". The latter two must come out as ordinary paths under dest.
    ASSERT_TRUE(MakeZip(archive(), {{"sp1/", ""},
                                    {"sp1/readme.txt", "stored text", true},
                                    {"sp1/bin/big.dll", big},
                                    {"sp1\\conf\\win.ini", "[a]\r\n"},
                                    {"./sp1/empty/", ""}}));
    // An existing file has to be replaced in full; the new text is shorter than the old one.
    WriteFile(dest + "sp1/readme.txt", "to be replaced");
    EXPECT_TRUE(UnzipPack(archive(), dest));
    EXPECT_EQ(ReadFile(dest + "sp1/readme.txt"), "stored text");
    EXPECT_EQ(ReadFile(dest + "sp1/bin/big.dll"), big);
    EXPECT_EQ(ReadFile(dest + "sp1/conf/win.ini"), "[a]\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dest + "sp1/empty"));
}

TEST_F(UnzipPackTest, EncryptedAndEscapingEntriesAreLeftOutAndTheRestExtracted) {
    // One encrypted entry, then names that leave dest or do not fit a plain relative path. For
    // example, "sp1/../../outside2.txt" goes down one level and up two, which is the folder
    // holding dest. The good entry comes last to prove that extraction goes on after the others.
    ASSERT_TRUE(MakeZip(archive(), {{"sp1/secret.txt", "hidden", false, "pw"},
                                    {"../outside.txt", "x"},
                                    {"sp1/../../outside2.txt", "x"},
                                    {"..\\outside3.txt", "x"},
                                    {"/tmp/absolute-from-pack.txt", "x"},
                                    {"C:/windows.txt", "x"},
                                    {"sp1/line\nbreak.txt", "x"},
                                    {"sp1/kept.txt", "kept"}}));
    EXPECT_TRUE(UnzipPack(archive(), dest));
    EXPECT_EQ(ReadFile(dest + "sp1/kept.txt"), "kept");
    EXPECT_FALSE(Exists(dest + "sp1/secret.txt"));
    EXPECT_FALSE(Exists(temp.Path() + "outside.txt"));
    EXPECT_FALSE(Exists(temp.Path() + "outside2.txt"));
    EXPECT_FALSE(Exists(temp.Path() + "outside3.txt"));
    EXPECT_FALSE(Exists("/tmp/absolute-from-pack.txt"));
    // A drive prefix could also be taken for a folder called "C:", so that must not appear either.
    EXPECT_FALSE(Exists(dest + "C:"));
    EXPECT_FALSE(Exists(dest + "sp1/line\nbreak.txt"));
}

TEST_F(UnzipPackTest, EntriesNeverWriteThroughSymbolicLinks) {
    std::string outside = temp.Folder("outside");
    WriteFile(outside + "victim.txt", "untouched");
    // Two kinds of link are set up: a linked folder on the way to the file, and below it a link in
    // place of the file itself.
    std::filesystem::create_directory_symlink(outside, dest + "linked");
    std::filesystem::create_directories(dest + "sp1");
    std::filesystem::create_symlink(outside + "victim.txt", dest + "sp1/victim.txt");
    ASSERT_TRUE(MakeZip(archive(), {{"linked/planted.txt", "x"},
                                    {"linked/", ""},
                                    {"sp1/victim.txt", "overwritten"},
                                    {"sp1/kept.txt", "kept"}}));
    EXPECT_TRUE(UnzipPack(archive(), dest));
    EXPECT_FALSE(Exists(outside + "planted.txt"));
    EXPECT_EQ(ReadFile(outside + "victim.txt"), "untouched");
    EXPECT_EQ(ReadFile(dest + "sp1/kept.txt"), "kept");
}

TEST_F(UnzipPackTest, DamagedEntryFailsAndKeepsWhatCameBefore) {
    // The second entry is stored uncompressed so that its text can be found and changed in the
    // archive bytes.
    ASSERT_TRUE(MakeZip(archive(), {{"sp1/first.txt", "first entry"},
                                    {"sp1/second.txt", "SECOND-ENTRY-DATA", true},
                                    {"sp1/third.txt", "third"}}));
    std::string bytes = ReadFile(archive());
    std::size_t at = bytes.find("SECOND-ENTRY-DATA");
    ASSERT_NE(at, std::string::npos);
    // One changed byte keeps all sizes right and breaks just the checksum, so the damage shows
    // after the entry's data has been read.
    bytes[at] = 'X';
    WriteFile(archive(), bytes);
    WriteFile(dest + "sp1/second.txt", "previous second");
    EXPECT_FALSE(UnzipPack(archive(), dest));
    EXPECT_EQ(ReadFile(dest + "sp1/first.txt"), "first entry");
    // The old file has to survive, so unverified data must not replace it. The third entry is
    // absent because extraction ends at the damage.
    EXPECT_EQ(ReadFile(dest + "sp1/second.txt"), "previous second");
    EXPECT_FALSE(Exists(dest + "sp1/third.txt"));
}

TEST_F(UnzipPackTest, NotAnArchiveFails) {
    // A web server's error page saved under the archive's name, and below it a file that does not
    // exist, must both give false.
    WriteFile(archive(), "<html>404</html>");
    EXPECT_FALSE(UnzipPack(archive(), dest));
    EXPECT_FALSE(UnzipPack(temp.Path() + "missing.zip", dest));
}

TEST_F(UnzipPackTest, OemAndUtf8NamesBecomeLocalNames) {
    const std::string gbk = "sp1/\xCB\xB5\xC3\xF7.txt"; // "说明" in code page 936
    ASSERT_TRUE(MakeZip(
        archive(), {{gbk, "oem"}, {"sp1/\xE8\xAF\xB4\xE6\x98\x8E-utf8.txt", "utf8", false, nullptr, true}}));
    EXPECT_TRUE(UnzipPack(archive(), dest));
    // The unmarked name is converted, its four bytes becoming six in UTF-8, while the entry marked
    // as UTF-8 keeps its bytes.
    EXPECT_EQ(ReadFile(dest + "sp1/\xE8\xAF\xB4\xE6\x98\x8E.txt"), "oem");
    EXPECT_EQ(ReadFile(dest + "sp1/\xE8\xAF\xB4\xE6\x98\x8E-utf8.txt"), "utf8");
}

} // namespace
