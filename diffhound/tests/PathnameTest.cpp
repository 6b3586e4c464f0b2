#include "basalt/Pathname.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(PathnameTest, ListsDotsThenEntriesByNameWithoutRegardToCase) {
    TempFolder dir;
    dir.write("gamma", "");
    dir.write("Alpha", "");
    dir.write("alpha", "");
    dir.makeFolder("Delta");
    dir.write("beta.txt", "");
    dir.write("a_b", ""); // NTFS compares upper-case forms: "_" sorts after the letters
    dir.write("aab", "");
    std::vector<std::string> names;
    for (const Pathname& p : Pathname(dir.path()).dirContents())
        names.push_back(p.file());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "aab", "Alpha", "alpha", "a_b", "beta.txt", "Delta",
                                                "gamma"}));

    const auto entries = Pathname(dir.path() + "/").dirContents();
    EXPECT_EQ(entries[7].path(), dir.path() + "/Delta");
    EXPECT_FALSE(entries[7].isFile());
    EXPECT_TRUE(entries[6].isFile());
}

TEST(PathnameTest, FileOrMissingFolderListsNothing) {
    TempFolder dir;
    EXPECT_TRUE(Pathname(dir.write("file", "x")).dirContents().empty());
    EXPECT_TRUE(Pathname(dir.path() + "/missing").dirContents().empty());
    EXPECT_FALSE(Pathname(dir.path() + "/missing").isFile());
    EXPECT_EQ(Pathname("a\\b/c.txt").file(), "c.txt");
    EXPECT_EQ(Pathname("a/b\\c.txt").file(), "b\\c.txt"); // unpacked from an archive made on Windows
    EXPECT_EQ(Pathname("plain").file(), "plain");
}
