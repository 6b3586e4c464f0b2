/*
 * Checks CConf against a real file in a temporary folder and against a path that does not exist.
 * The first test changes the current folder of the whole process and restores it at the end, so
 * nothing that depends on that folder may run beside it.
 */
#include <basalt/CConf.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(CConfTest, ABareFileNameIsReadFromTheCurrentFolder) {
    fs::path dir = fs::temp_directory_path() / ("cconf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path previous = fs::current_path();
    fs::current_path(dir);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // CConf loads it.
    std::ofstream("Sketchery.ini") << "[InternetOption]\r\nMode=2x\r\nProxyUser=" << std::string(300, 'u')
                                   << "\r\n";
    CConf conf("Sketchery.ini");
    // Section and key match regardless of case, and 2x reads as 2.
    EXPECT_EQ(conf.GetIntValue("internetoption", "MODE", 1), 2);
    EXPECT_EQ(conf.GetIntValue("InternetOption", "Missing", 1), 1);
    // Of the 300 characters 255 remain, the default size of 256 less one.
    EXPECT_EQ(conf.GetStringValue("InternetOption", "ProxyUser"), std::string(255, 'u'));
    EXPECT_EQ(conf.GetStringValue("InternetOption", "ProxyPwd"), "");
    fs::current_path(previous);
    fs::remove_all(dir);
}

TEST(CConfTest, AMissingFileGivesTheDefaults) {
    CConf conf("/nonexistent/none.ini");
    EXPECT_EQ(conf.GetIntValue("s", "k", 5), 5);
    EXPECT_EQ(conf.GetStringValue("s", "k", 256, "d"), "d");
}

} // namespace
