/*
 * Calls the facade's Download directly, without a Check before it. The fixture and listPacks
 * therefore write the two server settings files that Check would have left in the update folder,
 * and each test decides which packs the server really has. The results are read from
 * downloadedPacks, the update folder, the request lines and the log.
 */
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        site.WriteLocal();
        WriteFile(site.updateDir + "sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
    }
    // Keys are numbered from `first`: three names with first 3 become Sp3, Sp4 and Sp5.
    void listPacks(const std::vector<std::string>& names, int first) {
        std::string text = "[Service_Packs]\r\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += "Sp" + std::to_string(first + static_cast<int>(i)) + "=" + names[i] + "\r\n";
        }
        WriteFile(site.updateDir + "update_server.ini", text);
    }

    DimeLogCapture log;
    UpdateSite site;
};

// Download stops at the first gap, so sp5.zip is not even requested although the server has it. It
// still returns true, because sp3.zip arrived and can be applied without the later ones.
TEST_F(DownloadTest, MissingMiddlePackEndsTheRunAfterTheArrivedOnes) {
    listPacks({"sp3.zip", "sp4.zip", "sp5.zip"}, 3);
    WriteFile(site.serverRoot + "packs/v71/sp3.zip", "pack three");
    WriteFile(site.serverRoot + "packs/v71/sp5.zip", "pack five");
    EXPECT_TRUE(site.facade.Download(3, 5));
    EXPECT_EQ(site.facade.downloadedPacks, std::vector<std::string>{"sp3.zip"});
    EXPECT_EQ(ReadFile(site.updateDir + "sp3.zip"), "pack three");
    EXPECT_FALSE(Exists(site.updateDir + "sp4.zip"));
    EXPECT_FALSE(Exists(site.updateDir + "sp5.zip"));
    EXPECT_EQ(site.server.RequestLines(), (std::vector<std::string>{"GET /packs/v71/sp3.zip HTTP/1.0",
                                                                    "GET /packs/v71/sp4.zip HTTP/1.0"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Successed to connect to server " + site.server.Address() + ".",
                               "Update files are not verified: no trusted publisher key in " +
                                   site.targetDir + "conf/trusted_publisher.pub.",
                               "Successed to download update file /packs/v71/sp3.zip",
                               "Failed to download update file /packs/v71/sp4.zip",
                           }));
}

TEST_F(DownloadTest, FailedFirstPackIsAFailedDownload) {
    listPacks({"sp0.zip"}, 0);
    EXPECT_FALSE(site.facade.Download(0, 0));
    EXPECT_TRUE(site.facade.downloadedPacks.empty());
}

TEST_F(DownloadTest, PackNameThatIsNotAPlainFileNameIsRefused) {
    WriteFile(site.serverRoot + "packs/v71/sp0.zip", "pack zero");
    for (std::string name : {"../evil.zip", "/abs.zip", "sub/x.zip", "sub\\x.zip", "", ".", "..", "...zip"}) {
        // The bad name stands between two good ones: the first must arrive, and the run must end
        // before the third, leaving one entry in the list.
        listPacks({"sp0.zip", name, "sp0.zip"}, 0);
        // Download adds to this list, and its callers in the facade empty it beforehand.
        site.facade.downloadedPacks.clear();
        log.Clear();
        EXPECT_TRUE(site.facade.Download(0, 2)) << name;
        EXPECT_EQ(site.facade.downloadedPacks, std::vector<std::string>{"sp0.zip"}) << name;
        EXPECT_TRUE(log.Has("Failed to download update file /packs/v71/" + name)) << name;
    }
    EXPECT_FALSE(Exists(site.temp.Path() + "evil.zip"));
    EXPECT_FALSE(Exists("/abs.zip"));
}

TEST_F(DownloadTest, UnreachableServerDownloadsNothing) {
    // Replaces the fixture's settings with ones that name no server.
    WriteFile(site.updateDir + "update_local.ini", "[LOCAL]\r\nversion=7.1\r\n");
    listPacks({"sp0.zip"}, 0);
    EXPECT_FALSE(site.facade.Download(0, 0));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Failed to connect to server ."});
}

} // namespace
