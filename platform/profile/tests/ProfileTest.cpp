/*
 * Checks Profile through real files: what lookups return for a sample text, and which exact bytes
 * are on disk after a write. Each test works on settings.ini in a folder of its own, which SetUp
 * creates and TearDown removes. Further tests cut a write short at chosen steps or run two writing
 * processes at once, then look at both the file's content and the folder's entries, since a
 * leftover temporary file would count as a failure.
 */
#include "profile/Profile.h"

#include "testsupport/KillAtStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("profile-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // spoil the entry counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it. Binary mode keeps the line ends as given.
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string file;
};

// Covers blanks around key and value, quoted padding, numbers with trailing text, an empty value,
// a line without '=', a repeated key and a padded section name. "Name" occurs twice in [General]
// to show that the first one counts.
const char* kSample = "; comment line\r\n"
                      "[General]\r\n"
                      "Name = Alpha Beta \r\n"
                      "Quoted=\"  padded  \"\r\n"
                      "Count=42abc\r\n"
                      "Negative=-17\r\n"
                      "Plus=+8\r\n"
                      "Word=abc\r\n"
                      "Empty=\r\n"
                      "this line is malformed\r\n"
                      "Name=second wins never\r\n"
                      "[ other ]\r\n"
                      "name=lower\r\n";

TEST_F(ProfileTest, ReadsStringsWithWindowsRules) {
    write(kSample);
    profile::Profile p(file);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"General", "Name", "Alpha Beta"},   {"GENERAL", "name", "Alpha Beta"},
        {"general", "Quoted", "  padded  "}, {"General", "Empty", ""},
        {"Other", "NAME", "lower"},          {"General", "Missing", "dflt"},
        {"Nowhere", "Name", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.GetString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, CutsStringsToTheBufferSize) {
    write("[s]\nk=0123456789\n");
    EXPECT_EQ(profile::GetProfileString(file, "s", "k", "", 5), "0123");
    // The default is cut just like a stored value: size 4 leaves three characters.
    EXPECT_EQ(profile::GetProfileString(file, "s", "missing", "defaultvalue", 4), "def");
}

TEST_F(ProfileTest, ReadsIntegersFromLeadingDigits) {
    write(kSample);
    profile::Profile p(file);
    EXPECT_EQ(p.GetInt("General", "Count", 7), 42);
    EXPECT_EQ(p.GetInt("General", "Negative", 7), -17);
    EXPECT_EQ(p.GetInt("General", "Plus", 7), 8);
    // Text that is no number gives 0, whereas an empty or missing value gives the default 7.
    EXPECT_EQ(p.GetInt("General", "Word", 7), 0);
    EXPECT_EQ(p.GetInt("General", "Empty", 7), 7);
    EXPECT_EQ(p.GetInt("General", "Missing", 7), 7);
}

TEST_F(ProfileTest, MissingFileReadsDefaults) {
    EXPECT_EQ(profile::GetProfileInt(file, "a", "b", 3), 3);
    EXPECT_EQ(profile::GetProfileString(file, "a", "b", "x"), "x");
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLineAndItsEnding) {
    write("; keep me\n[A]\nx=1\r\n\n[B]\ny=2");
    ASSERT_TRUE(profile::WriteProfileString(file, "a", "X", "10"));
    ASSERT_TRUE(profile::WriteProfileString(file, "A", "z", "3"));
    ASSERT_TRUE(profile::WriteProfileInt(file, "B", "w", -4));
    ASSERT_TRUE(profile::WriteProfileString(file, "C", "v", "new"));
    // "X=10" replaces "x=1" and keeps that line's CR LF. The new lines take LF from the first
    // line, "z=3" goes above the blank line, and "y=2" gains an ending because "w=-4" follows it.
    EXPECT_EQ(read(), "; keep me\n[A]\nX=10\r\nz=3\n\n[B]\ny=2\nw=-4\n[C]\nv=new\n");
}

// A last line ending in a lone CR keeps that CR in its value when a write appends after it.
TEST_F(ProfileTest, LastLineEndingInLoneCrKeepsItsValue) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The two cases reach the two places where SetString closes an unended last line: a new key in
    // the last section and a new section. A plain LF after "k=1\r" would read back as CR LF and
    // shorten the value to "1".
    for (const Case& c : {Case{"S", "other", "[S]\nk=1\r\r\nother=x\n"},
                          Case{"T", "other", "[S]\nk=1\r\r\n[T]\nother=x\n"}}) {
        SCOPED_TRACE(c.section);
        write("[S]\nk=1\r");
        ASSERT_TRUE(profile::WriteProfileString(file, c.section, c.key, "x"));
        EXPECT_EQ(read(), c.expected);
        EXPECT_EQ(profile::GetProfileString(file, "S", "k"), "1\r");
        EXPECT_EQ(profile::GetProfileString(file, c.section, "other"), "x");
    }
}

TEST_F(ProfileTest, NewFileEndsLinesInCrLf) {
    ASSERT_TRUE(profile::WriteProfileString(file, "Sec", "Key", "Value"));
    // With no line to copy an ending from, CR LF is used.
    EXPECT_EQ(read(), "[Sec]\r\nKey=Value\r\n");
    EXPECT_EQ(profile::GetProfileString(file, "sec", "key"), "Value");
}

TEST_F(ProfileTest, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
    write("[s]\nk=old\n");
    ASSERT_TRUE(profile::WriteProfileString(file, "s", "k", "new"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir))
        ++entries;
    // Only settings.ini may remain in the folder.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(read(), "[s]\nk=new\n");
}

TEST_F(ProfileTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    std::string bad = (dir / "no" / "such" / "file.ini").string();
    EXPECT_FALSE(profile::WriteProfileString(bad, "s", "k", "v"));
    // The write must not create the missing parent folders either.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(ProfileTest, AKilledWriteLeavesTheFileWholeAndTheNextWriteLeavesNoTemporaryFile) {
    using durable::Step;
    // The steps follow the course of one write, so the kill falls before, at and after the moment
    // the new file takes the old one's place.
    for (Step step : {Step::Opened, Step::Written, Step::Synced, Step::Replaced, Step::FolderSynced}) {
        write("[s]\r\nk=old\r\n");
        ASSERT_TRUE(durable::testing::RunKilledAt(
            {step, 1, ""}, [&] { profile::WriteProfileString(file, "s", "k", "new"); }));
        const std::string now = read();
        // Old or new content is accepted at every step; a mixture or a cut-off file is not.
        EXPECT_TRUE(now == "[s]\r\nk=old\r\n" || now == "[s]\r\nk=new\r\n") << now;
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        // A second name in the folder is allowed at this point only if the temporary file is
        // there.
        EXPECT_TRUE(names.size() == 1 || names.count("settings.ini.tmp~")) << names.size();
        // The next write must succeed in spite of what the killed one left, keep the value of "k"
        // as found, and end with a single file in the folder.
        ASSERT_TRUE(profile::WriteProfileString(file, "s", "other", "x"));
        EXPECT_EQ(profile::GetProfileString(file, "s", "k"), now == "[s]\r\nk=old\r\n" ? "old" : "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

// The file does not exist at first, so the two processes also compete to create it. If a write
// read the file before it held the lock, keys from the other process would go missing.
TEST_F(ProfileTest, TwoProgramsWritingDifferentKeysLoseNone) {
    constexpr int kWrites = 1000;
    auto writer = [&](const char* section) {
        const pid_t child = ::fork();
        // The child leaves through _exit. Otherwise it would carry on with the rest of the test
        // and its TearDown would delete the folder under the other writer.
        if (child == 0) {
            bool ok = true;
            // The write stands before `&& ok`, so the loop goes on writing after a failure and
            // still reports it.
            for (int i = 0; i < kWrites; ++i)
                ok = profile::WriteProfileInt(file, section, "key" + std::to_string(i), i) && ok;
            ::_exit(ok ? 0 : 1);
        }
        return child;
    };
    // Both children are started before either is waited for, so that their writes overlap.
    const pid_t children[] = {writer("one"), writer("two")};
    for (pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    profile::Profile result(file);
    for (const char* section : {"one", "two"}) {
        // The exact count also catches a key that was written twice, which the value checks below
        // would miss.
        ASSERT_EQ(result.GetKeys(section).size(), std::size_t{kWrites}) << section;
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(result.GetInt(section, "key" + std::to_string(i), -1), i) << section << i;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

} // namespace
