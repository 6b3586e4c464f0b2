/*
 * Checks how Pathname lists a folder and splits off a file name, working on real files in a
 * temporary folder. The first test fixes the order of a listing and the kind of its entries; the
 * second covers paths that have nothing to list and the separators that file() cuts at.
 */
#include "basalt/Pathname.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

TEST(PathnameTest, ListsDotsThenEntriesByNameWithoutRegardToCase) {
    TempFolder dir;
    dir.Write("gamma", "");
    dir.Write("Alpha", "");
    dir.Write("alpha", "");
    dir.Folder("Delta");
    dir.Write("beta.txt", "");
    dir.Write("a_b", ""); // NTFS compares upper-case forms: "_" sorts after the letters
    dir.Write("aab", "");
    std::vector<std::string> names;
    for (const Pathname& p : Pathname(dir.Path()).dirContents())
        names.push_back(p.file());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "aab", "Alpha", "alpha", "a_b", "beta.txt", "Delta",
                                               "gamma"}));

    const auto entries = Pathname(dir.File("")).dirContents();
    // Index 7 is Delta in the order checked above: the dots take 0 and 1, and aab to beta.txt take
    // 2 to 6.
    EXPECT_EQ(entries[7].path(), dir.File("Delta"));
    EXPECT_FALSE(entries[7].isFile());
    EXPECT_TRUE(entries[6].isFile());
}

TEST(PathnameTest, FileOrMissingFolderListsNothing) {
    TempFolder dir;
    EXPECT_TRUE(Pathname(dir.Write("file", "x")).dirContents().empty());
    EXPECT_TRUE(Pathname(dir.File("missing")).dirContents().empty());
    EXPECT_FALSE(Pathname(dir.File("missing")).isFile());
    EXPECT_EQ(Pathname("a\\b/c.txt").file(), "c.txt");
    EXPECT_EQ(Pathname("a/b\\c.txt").file(), "b\\c.txt"); // unpacked from an archive made on Windows
    EXPECT_EQ(Pathname("plain").file(), "plain");
}
