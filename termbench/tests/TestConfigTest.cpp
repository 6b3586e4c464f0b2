/*
 * Checks how the test configuration is read and where it is looked for. Load() fills a TestConfig
 * from an ini file or returns false with a message in error, and the tests build their files from
 * one complete text, changed in a single place for the faulty ones. SearchPaths() lists the
 * candidates in order of preference and Locate() picks the first that exists.
 */
#include "TestConfig.h"

#include <gtest/gtest.h>

#include "support/TestConfigText.h"
#include "testsupport/TempFolder.h"

using testsupport::TempFolder;

namespace {

TEST(TestConfigTest, ReadsDevicesAndLogins) {
    TempFolder temp;
    TestConfig config;
    std::string error;
    ASSERT_TRUE(config.Load(temp.Write("termbench.ini", TestConfigText()), error)) << error;
    // The file has CRLF line ends, so these exact matches also show that no carriage return stays
    // in a value. A port remains part of the address text.
    EXPECT_EQ(config.directDevice, "127.0.32.5:1");
    EXPECT_EQ(config.proxiedDevice, "127.0.32.7:1");
    EXPECT_EQ(config.proxyAppliance, "127.0.32.1");
    EXPECT_EQ(config.hop1, "127.0.32.11:1");
    EXPECT_EQ(config.hop2, "127.0.32.12:1");
    EXPECT_EQ(config.accountingDevice, "127.0.32.9:1");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(config.deviceLogin, (shellpane::Login{"labtest", "pw-device-9"}));
    EXPECT_EQ(config.applianceLogin, (shellpane::Login{"proxytest", "pw-appliance-9"}));
}

TEST(TestConfigTest, TheShippedSampleIsComplete) {
    TestConfig config;
    std::string error;
    EXPECT_TRUE(config.Load(TERMBENCH_SAMPLE_INI, error)) << error;
}

TEST(TestConfigTest, FaultsNameTheKeyAndNeverThePassword) {
    // The first occurrence of line is swapped for replacement. Taking the line end along removes
    // the key and gives "missing", while keeping "User=" gives "empty". Renaming a section is
    // reported through the first key then lacking in it.
    struct Case {
        std::string line, replacement, expected;
    };
    const Case cases[] = {
        {"Hop2=127.0.32.12:1\r\n", "", "Hop2 in [Devices] is missing"},
        {"Direct=127.0.32.5:1", "Direct=r5.lab", "Direct in [Devices] is not an IPv4 address"},
        {"Accounting=127.0.32.9:1", "Accounting=127.0.32", "Accounting in [Devices] is not an IPv4 address"},
        {"User=labtest", "User=", "User in [DeviceLogin] is empty"},
        {"Password=pw-appliance-9\r\n", "", "Password in [ApplianceLogin] is missing"},
        {"[ApplianceLogin]", "[Other]", "User in [ApplianceLogin] is missing"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        TestConfig config;
        std::string error;
        // A line that does not occur leaves the text complete, so a mistyped case fails on the
        // next check, as loading then succeeds.
        std::string path = temp.Write("termbench.ini", TestConfigTextWith(c.line, c.replacement));
        EXPECT_FALSE(config.Load(path, error)) << c.expected;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find("pw-"), std::string::npos) << error;
        EXPECT_TRUE(config.directDevice.empty()) << "a faulty file changes nothing";
    }
}

TEST(TestConfigTest, MissingFileIsAClearError) {
    TempFolder temp;
    TestConfig config;
    std::string error;
    EXPECT_FALSE(config.Load(temp.File("termbench.ini"), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(TestConfigTest, LocatesBesideTheProgramFirstThenTheUserFolderThenTheInstalledSample) {
    TempFolder temp;
    // One folder is passed with a closing slash and one without; the expected paths show a single
    // slash either way.
    auto paths = TestConfig::SearchPaths(temp.File("bin"), temp.File("config/"));
    ASSERT_EQ(paths, (std::vector<std::string>{temp.File("bin/termbench.ini"),
                                               temp.File("config/termbench/termbench.ini"),
                                               temp.File("bin/../share/termbench/termbench.ini")}));
    EXPECT_EQ(TestConfig::Locate(paths), "");
    // Files are added from the least preferred place to the most preferred, so each step shows the
    // new one winning over those already there.
    temp.Write("share/termbench/termbench.ini", TestConfigText());
    // The third path runs through "bin/..", which the system resolves just when bin exists.
    std::filesystem::create_directories(temp.File("bin"));
    EXPECT_EQ(TestConfig::Locate(paths), paths[2]);
    temp.Write("config/termbench/termbench.ini", TestConfigText());
    EXPECT_EQ(TestConfig::Locate(paths), paths[1]);
    temp.Write("bin/termbench.ini", TestConfigText());
    EXPECT_EQ(TestConfig::Locate(paths), paths[0]);
}

} // namespace
