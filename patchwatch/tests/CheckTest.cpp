/*
 * Runs the facade's Check against a local test server and compares the pack range, the requests
 * and the log. Check first fetches sp_dirs.ini, which maps the installed version to a server
 * folder, and then update_server.ini from that folder, whose Count gives the end of the range. The
 * start comes from LastSpIndex in the local settings, so a test sets up both sides before the
 * call.
 */
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

using namespace testsupport;

namespace {

class CheckTest : public ::testing::Test {
protected:
    DimeLogCapture log;
    UpdateSite site;
    int firstPack = 0;
    int lastPack = 0;
};

TEST_F(CheckTest, FreshInstallationFindsEveryServerPackOverTwoHttp10Requests) {
    // No LastSpIndex is recorded, so the range starts at 0; three published packs end it at 2.
    site.WriteLocal();
    site.Publish({"sp0.zip", "sp1.zip", "sp2.zip"});
    ASSERT_TRUE(site.facade.Check(firstPack, lastPack));
    EXPECT_EQ(firstPack, 0);
    EXPECT_EQ(lastPack, 2);
    EXPECT_EQ(site.server.RequestLines(),
              (std::vector<std::string>{"GET /Updates/sp_dirs.ini HTTP/1.0",
                                        "GET /packs/v71/update_server.ini HTTP/1.0"}));
    for (std::string request : site.server.Requests()) {
        // The added line end lets a header on the last line match the patterns, which expect a
        // line end on both sides.
        request += "\r\n";
        EXPECT_NE(request.find("\r\nUser-Agent: Http\r\n"), std::string::npos) << request;
        EXPECT_EQ(request.find("\r\nAccept:"), std::string::npos) << request;
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Successed to connect to server " + site.server.Address() + ".",
                               "Successed to download server file /Updates/sp_dirs.ini",
                               "Get WorkStaion Version Dir: /packs/v71 .",
                               "Successed to download server file /packs/v71/update_server.ini",
                               "Need to update file packages from 0 to 2",
                           }));
    EXPECT_EQ(ReadFile(site.updateDir + "sp_dirs.ini"), ReadFile(site.serverRoot + "Updates/sp_dirs.ini"));
}

TEST_F(CheckTest, PackRangeFollowsLastSpIndexAndServerCount) {
    struct Case {
        std::string lastSpIndex; // empty: key missing
        std::string serverCount; // empty: key missing
        // The range runs from LastSpIndex + 1 to Count - 1, and the check succeeds when it is not
        // empty: 2 and 3 give 3 to 2, so false. A missing index counts as -1 and a missing count
        // as 0, which gives 0 to -1. Numbers are read up to the first other character, so "4x" is
        // 4 and "7junk" is 7.
        int first, last;
        bool result;
    };
    const Case cases[] = {
        {"2", "3", 3, 2, false},
        {"", "", 0, -1, false},
        {"0", "4", 1, 3, true},
        {"4x", "7junk", 5, 6, true},
    };
    for (const Case& c : cases) {
        site.WriteLocal("version=7.1\r\n" +
                        (c.lastSpIndex.empty() ? "" : "LastSpIndex=" + c.lastSpIndex + "\r\n"));
        WriteFile(site.serverRoot + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
        WriteFile(site.serverRoot + "packs/v71/update_server.ini",
                  "[Service_Packs]\r\n" + (c.serverCount.empty() ? "" : "Count=" + c.serverCount + "\r\n"));
        log.Clear();
        EXPECT_EQ(site.facade.Check(firstPack, lastPack), c.result) << c.lastSpIndex << "/" << c.serverCount;
        EXPECT_EQ(firstPack, c.first);
        EXPECT_EQ(lastPack, c.last);
        // The range is logged even when it is empty.
        EXPECT_TRUE(log.Has("Need to update file packages from " + std::to_string(c.first) + " to " +
                            std::to_string(c.last)));
    }
}

TEST_F(CheckTest, WaitingPacksStopTheCheckBeforeAnyConnection) {
    WriteFile(site.updateDir + "update_local.ini", "[LOCAL]\r\nwww_server=\r\n[UNZIP_DIRS]\r\nCount=1\r\n");
    // The value 7 is a marker: a check that stops early must leave both outputs as they were.
    firstPack = lastPack = 7;
    EXPECT_FALSE(site.facade.Check(firstPack, lastPack));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "Need to use downloaded update packages before checking other updates."});
    EXPECT_TRUE(site.server.RequestLines().empty());
    EXPECT_EQ(firstPack, 7);
    EXPECT_EQ(lastPack, 7);
}

TEST_F(CheckTest, CustomRootAndUnknownVersionGiveTheirRequestPaths) {
    // The root is given without slashes, and the request must still get them. Version 9.9 has no
    // entry in sp_dirs.ini, so the folder is empty and the second request goes to the server's top
    // level, where Count=1 still makes the check succeed.
    site.WriteLocal("www_root=Root2\r\nversion=9.9\r\n");
    WriteFile(site.serverRoot + "Root2/sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
    WriteFile(site.serverRoot + "update_server.ini", "[Service_Packs]\r\nCount=1\r\n");
    EXPECT_TRUE(site.facade.Check(firstPack, lastPack));
    EXPECT_EQ(site.server.RequestLines(), (std::vector<std::string>{"GET /Root2/sp_dirs.ini HTTP/1.0",
                                                                    "GET /update_server.ini HTTP/1.0"}));
    EXPECT_TRUE(log.Has("Get WorkStaion Version Dir:  ."));
}

TEST_F(CheckTest, VersionFolderIsCutAtSixtyThreeCharacters) {
    // The folder has 70 characters with its slash; the request keeps 63 of them, the slash and 62
    // letters. Nothing is published there, so the check fails, but the request line shows the cut.
    const std::string folder = "/" + std::string(69, 'v');
    site.WriteLocal();
    WriteFile(site.serverRoot + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n7.1=" + folder + "\r\n");
    EXPECT_FALSE(site.facade.Check(firstPack, lastPack));
    // An assertion that ends the test, because the next line reads element 1.
    ASSERT_EQ(site.server.RequestLines().size(), 2u);
    EXPECT_EQ(site.server.RequestLines()[1], "GET " + folder.substr(0, 63) + "/update_server.ini HTTP/1.0");
}

TEST_F(CheckTest, UnreachableServerFailsWithBothMessages) {
    // No server is named, which is why the first message ends in an empty name.
    WriteFile(site.updateDir + "update_local.ini", "[LOCAL]\r\nversion=7.1\r\n");
    EXPECT_FALSE(site.facade.Check(firstPack, lastPack));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Failed to connect to server .",
                                                     "Failed to connected to Auto Update server."}));
}

TEST_F(CheckTest, MissingServerFileFailsAndKeepsTheLocalCopy) {
    site.WriteLocal();
    WriteFile(site.serverRoot + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
    // The older copy must survive the failed download, and its Count=5 must not be used for a
    // range: the outputs keep their 3.
    WriteFile(site.updateDir + "update_server.ini", "[Service_Packs]\r\nCount=5\r\n");
    firstPack = lastPack = 3;
    EXPECT_FALSE(site.facade.Check(firstPack, lastPack));
    EXPECT_TRUE(log.Has("Failed to download server file /packs/v71/update_server.ini"));
    EXPECT_EQ(ReadFile(site.updateDir + "update_server.ini"), "[Service_Packs]\r\nCount=5\r\n");
    EXPECT_EQ(firstPack, 3);
    EXPECT_EQ(lastPack, 3);
}

} // namespace

namespace {

TEST_F(CheckTest, ServerSettingsFileLongerThanAListMayBeIsRefused) {
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    WriteFile(site.updateDir + "sp_dirs.ini", "the earlier copy");
    // The two text lines take 11 + 16 = 27 bytes; with 1048576 semicolons that makes the 1048603
    // bytes in the message, 27 over the limit.
    WriteFile(site.serverRoot + "Updates/sp_dirs.ini",
              "[SP_DIRS]\r\n7.1=/packs/v71\r\n" + std::string(1 << 20, ';'));
    EXPECT_FALSE(site.facade.Check(firstPack, lastPack));
    EXPECT_TRUE(log.Has("Refused server file /Updates/sp_dirs.ini: it is 1048603 bytes long, more than the "
                        "1048576 that a server settings file may have."));
    EXPECT_EQ(ReadFile(site.updateDir + "sp_dirs.ini"), "the earlier copy");
}

} // namespace
