// What an update list may make the client fetch: plain pack names that are none of the update folder's
// own files, never a pack applied before, and bodies of the length the list or the settings allow.
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

#include <map>

using namespace testsupport;

namespace {

// Most checks here call Download directly on a hand-written list, so a refusal can be tied to one
// name or one length; the log then tells the reason.
class PackRefusalTest : public ::testing::Test {
protected:
    // Maps version 7.1 to /packs/v71, the folder that each refusal message names.
    void SetUp() override { WriteFile(site.updateDir + "sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n"); }
    // Lists pack 0 as `name`, with `extra` lines in [Service_Packs].
    void listPack(const std::string& name, const std::string& extra = "") {
        WriteFile(site.updateDir + "update_server.ini",
                  "[Service_Packs]\r\nCount=1\r\nSp0=" + name + "\r\n" + extra);
    }
    std::string refusal(const std::string& name, const std::string& reason) const {
        return "Refused update file /packs/v71/" + name + ": " + reason + ".";
    }

    DimeLogCapture log;
    UpdateSite site;
};

TEST_F(PackRefusalTest, NameOfTheUpdateFoldersOwnFilesOrOutsideItIsNeverRequested) {
    // Must come before `own` is filled, which reads this file back as the content to keep.
    site.WriteLocal("version=7.1\r\nLastSpIndex=-1\r\n");
    const std::map<std::string, std::string> own = {
        {"update_local.ini", ReadFile(site.updateDir + "update_local.ini")},
        {"sp_dirs.ini", ReadFile(site.updateDir + "sp_dirs.ini")},
        {"uninstall_list.txt", "1,/opt/zentrilo/bin/new.dll\r\n"},
        {"update_state.ini", "[LIST]\r\nSequence=3\r\n"},
        {"sp0.zip.sig", "signature"},
        {"update_local.ini.tmp~", "a writer's temporary file"},
    };
    for (const auto& [name, content] : own) {
        WriteFile(site.updateDir + name, content);
    }
    const std::string ownFile = "it names one of the update folder's own files";
    const std::string notPlain = "its name is not a plain file name";
    // The upper-case row shows that letter case does not get a name past the rule. sp0.zip.sig and
    // update_local.ini.tmp~ are no settings files, yet they count as the folder's own as well.
    const std::pair<std::string, std::string> cases[] = {
        {"update_local.ini", ownFile},
        {"UPDATE_LOCAL.INI", ownFile},
        {"sp_dirs.ini", ownFile},
        {"update_server.ini", ownFile},
        {"uninstall_list.txt", ownFile},
        {"update_state.ini", ownFile},
        {"sp0.zip.sig", ownFile},
        {"update_local.ini.tmp~", ownFile},
        {"conf/sp0.zip", notPlain},
        {"../sp0.zip", notPlain},
        {"..", notPlain},
        {"sp 0.zip", notPlain},
    };
    // Unverified and verified downloads alike: the name is refused before either asks for anything.
    for (bool verified : {false, true}) {
        // Trust is not taken back, so the second pass runs all the names again with signatures
        // required.
        if (verified) {
            site.TrustPublisher();
        }
        for (const auto& [name, reason] : cases) {
            // Puts something on the server for the name to fetch, so that a refusal cannot be
            // mistaken for a missing file.
            WriteFile(site.serverRoot + "packs/v71/" + name, "planted");
            listPack(name);
            const std::string list = ReadFile(site.updateDir + "update_server.ini");
            log.Clear();
            EXPECT_FALSE(site.facade.Download(0, 0)) << name;
            EXPECT_TRUE(log.Has(refusal(name, reason))) << name;
            for (const auto& [file, content] : own) {
                EXPECT_EQ(ReadFile(site.updateDir + file), content) << name << " changed " << file;
            }
            // The list is one of the protected files too, but it is rewritten for each name, so it
            // is compared apart from `own`.
            EXPECT_EQ(ReadFile(site.updateDir + "update_server.ini"), list) << name;
        }
    }
    // Not even a signature was asked for: the name is judged before the first request.
    EXPECT_TRUE(site.server.RequestLines().empty());
}

TEST_F(PackRefusalTest, PackAppliedBeforeIsRefusedWhenALaterIndexListsItAgain) {
    site.WriteLocal();
    ASSERT_TRUE(site.PublishPack("sp0.zip", {{"sp0/bin/core.version", "7.1.0"}}));
    ASSERT_TRUE(site.PublishPack("sp1.zip", {{"sp1/bin/core.version", "7.1.1"}}));
    // Goes through a client's whole sequence and stops at the first step that fails.
    auto checkAndUnpack = [&] {
        int first = 0, last = 0;
        std::string notes;
        // The same facade serves every round, so packs noted in an earlier one must not count in
        // this one.
        site.facade.downloadedPacks.clear();
        return site.facade.Check(first, last) && site.facade.Download(first, last) &&
               site.facade.Unzip(first, notes);
    };
    site.Publish({"sp0.zip"});
    ASSERT_TRUE(checkAndUnpack());
    // Discarded packs are offered again and taken: they were never applied.
    site.facade.DeletePatch();
    ASSERT_TRUE(checkAndUnpack());
    // From here on sp0 counts as applied; the discard above did not have that effect.
    site.facade.Update();
    site.Publish({"sp0.zip", "sp1.zip"});
    ASSERT_TRUE(checkAndUnpack());
    site.facade.Update();
    EXPECT_EQ(ReadFile(site.targetDir + "bin/core.version"), "7.1.1");

    // sp0 is at index 0 and again at index 2. The last index applied is 1, so going by the index
    // alone it would pass as new and put 7.1.0 back over 7.1.1.
    site.Publish({"sp0.zip", "sp1.zip", "sp0.zip"});
    EXPECT_FALSE(checkAndUnpack());
    EXPECT_TRUE(log.Has(refusal("sp0.zip", "it was applied before (a downgrade)")));
    EXPECT_EQ(ReadFile(site.targetDir + "bin/core.version"), "7.1.1");
    // The refused pack does not move the index on. The default -9 would show that the key is
    // missing.
    EXPECT_EQ(profile::GetProfileInt(site.updateDir + "update_local.ini", "LOCAL", "LastSpIndex", -9), 1);
}

TEST_F(PackRefusalTest, BodyOfAnotherLengthThanTheListSaysOrAboveTheLimitIsNotTaken) {
    // One byte more than 1 MB: 1048577 bytes, just over what max_pack_mb=1 allows.
    const std::string body(1024 * 1024 + 1, 'p');
    WriteFile(site.serverRoot + "packs/v71/sp0.zip", body);
    const std::string size = std::to_string(body.size());
    struct Case {
        std::string local, list, reason; // an empty reason: the pack arrives
    };
    // A length in the list must match exactly: 1048578 and 1048576 both fail for this body of
    // 1048577. max_pack_mb matters when the list gives no length, so with max_pack_mb=1 the body
    // is refused without Sp0Length but taken with the right one. max_pack_mb=2 leaves room for
    // 2097152 bytes.
    const Case cases[] = {
        {"", "Sp0Length=" + size + "\r\n", ""},
        {"", "Sp0Length=" + std::to_string(body.size() + 1) + "\r\n",
         "it is " + size + " bytes long, the list says " + std::to_string(body.size() + 1)},
        {"", "Sp0Length=" + std::to_string(body.size() - 1) + "\r\n",
         "it is " + size + " bytes long, the list says " + std::to_string(body.size() - 1)},
        {"", "Sp0Length=12 bytes\r\n", "its length Sp0Length in the list is not a whole number"},
        {"max_pack_mb=1\r\n", "",
         "it is " + size + " bytes long, more than the 1048576 that max_pack_mb allows"},
        {"max_pack_mb=1\r\n", "Sp0Length=" + size + "\r\n", ""},
        {"max_pack_mb=2\r\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        site.WriteLocal("version=7.1\r\n" + c.local);
        listPack("sp0.zip", c.list);
        // A pack taken in an earlier row would otherwise still be here when a later row expects
        // none.
        std::filesystem::remove(site.updateDir + "sp0.zip");
        // Makes each row download afresh and not build on packs noted in the row before.
        site.facade.downloadedPacks.clear();
        log.Clear();
        EXPECT_EQ(site.facade.Download(0, 0), c.reason.empty()) << c.local << c.list;
        if (c.reason.empty()) {
            EXPECT_EQ(ReadFile(site.updateDir + "sp0.zip"), body) << c.local << c.list;
        } else {
            EXPECT_TRUE(log.Has(refusal("sp0.zip", c.reason))) << c.local << c.list;
            EXPECT_FALSE(Exists(site.updateDir + "sp0.zip")) << c.local << c.list;
        }
    }
}

} // namespace
