// An installation that trusts a publisher takes the update list only signed for its version folder, with
// a Sequence that never goes back and an Expires time ahead.
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include "ListSignature.h"
#include "Signature.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>

#include <functional>

using namespace testsupport;
using namespace patchwatch;

namespace {

// The list's path as it appears in request lines and log messages.
const std::string kList = "/packs/v71/update_server.ini";

// The members are public because the case lambdas reach them through a SignedListTest&; from a
// test body, which belongs to a derived class, protected members would not be accessible that way.
class SignedListTest : public ::testing::Test {
public:
    void SetUp() override {
        site.WriteLocal();
        site.Publish({"sp0.zip"});
        ASSERT_TRUE(site.PublishPack("sp0.zip", {{"sp0/bin/a.dll", "a"}}));
    }
    // Serves a list of one pack with these [Service_Info] lines, signed when a publisher is trusted.
    void serve(const std::string& serviceInfo) {
        // The next section header follows directly, so a non-empty `serviceInfo` must end with its
        // own line break.
        site.PublishList("[Service_Info]\r\n" + serviceInfo +
                         "[Service_Packs]\r\nCount=1\r\nSp0=sp0.zip\r\n");
    }
    std::string served(const std::string& path) const { return site.serverRoot + "packs/v71/" + path; }
    // Sets up the state an earlier accepted list would have left, for the rollback cases.
    void acceptedBefore(long long sequence) {
        WriteFile(site.updateDir + "update_state.ini",
                  "[LIST]\r\nSequence=" + std::to_string(sequence) + "\r\n");
    }
    // Gives -1 when the state file or its Sequence is absent, which the tests read as "no list
    // accepted yet".
    long long accepted() const {
        return std::stoll(
            profile::GetProfileString(site.updateDir + "update_state.ini", "LIST", "Sequence", "-1"));
    }

    DimeLogCapture log;
    UpdateSite site;
};

TEST_F(SignedListTest, ListIsTakenOnlyWhenSignedForThisFolderAndFresh) {
    const std::string fresh = "Sequence=5\r\nExpires=2099-01-01T00:00:00Z\r\n";
    const std::string notOurs = "its signature is not the trusted publisher's for version 7.1 in /packs/v71";
    // One way of serving the list, with the expected refusal text and the Sequence that must be on
    // record afterwards.
    struct Case {
        const char* what;
        std::function<void(SignedListTest&)> serve;
        std::string refusal; // empty: the list is accepted
        long long acceptedAfter;
    };
    // The cases without a state file of their own start with nothing accepted, so a refusal must
    // leave -1. The malformed expiry has the right shape but names 30 February, a day that does
    // not exist.
    const Case cases[] = {
        {"good", [&](SignedListTest& t) { t.serve(fresh); }, "", 5},
        {"equal sequence",
         [&](SignedListTest& t) {
             // An equal Sequence passes, so the same list can be fetched again; only a lower one
             // counts as a rollback.
             t.acceptedBefore(5);
             t.serve(fresh);
         },
         "", 5},
        {"higher sequence",
         [&](SignedListTest& t) {
             t.acceptedBefore(4);
             t.serve(fresh);
         },
         "", 5},
        {"lower sequence",
         [&](SignedListTest& t) {
             // The recorded value must stay 6: a refused list may not lower it to 5.
             t.acceptedBefore(6);
             t.serve(fresh);
         },
         "its Sequence 5 is lower than 6, accepted before (a rollback)", 6},
        {"expired", [](SignedListTest& t) { t.serve("Sequence=5\r\nExpires=2020-06-30T00:00:00Z\r\n"); },
         "it expired at 2020-06-30T00:00:00Z (a freeze)", -1},
        {"no keys", [](SignedListTest& t) { t.serve(""); }, "it carries no Sequence or no Expires", -1},
        {"malformed expiry",
         [](SignedListTest& t) { t.serve("Sequence=5\r\nExpires=2099-02-30T00:00:00Z\r\n"); },
         "its Sequence or Expires is malformed", -1},
        {"missing signature",
         [&](SignedListTest& t) {
             t.serve(fresh);
             // The list itself is still served, so the refusal comes from the signature request
             // alone.
             std::filesystem::remove(t.served("update_server.ini.sig"));
         },
         "the server has no signature for it", -1},
        {"truncated signature",
         [&](SignedListTest& t) {
             t.serve(fresh);
             std::string text = ReadFile(t.served("update_server.ini.sig"));
             // Cutting off the end leaves text that is no longer a whole signature, which is
             // reported as malformed and not as a wrong publisher.
             WriteFile(t.served("update_server.ini.sig"), text.substr(0, text.size() - 6) + "\n");
         },
         "its signature is malformed", -1},
        {"foreign signature",
         [&](SignedListTest& t) {
             t.serve(fresh);
             std::string otherPublic, otherSecret;
             ASSERT_TRUE(MakeKeyPair(otherPublic, otherSecret));
             // Replaces the publisher's signature with one from an unrelated key; the list bytes
             // stay the same.
             t.site.SignList(otherSecret);
         },
         notOurs, -1},
        {"another version folder's list",
         [&](SignedListTest& t) {
             t.serve(fresh);
             // The right key signs the right bytes, but for folder /packs/v70. The signature
             // covers the folder, so it cannot be moved to /packs/v71.
             t.site.SignList(t.site.publisherSecretKey, "7.1", "/packs/v70");
         },
         notOurs, -1},
        {"another version's list, its folder named for this version by sp_dirs.ini",
         [&](SignedListTest& t) {
             t.serve(fresh);
             // Here the folder matches and only the version differs, which shows that the version
             // is covered separately.
             t.site.SignList(t.site.publisherSecretKey, "7.0", "/packs/v71");
         },
         notOurs, -1},
        {"changed after signing",
         [&](SignedListTest& t) {
             t.serve(fresh);
             // The signature stays as it was while the list gains a line, so the signed bytes and
             // the served bytes differ.
             WriteFile(t.served("update_server.ini"),
                       ReadFile(t.served("update_server.ini")) + "Sp1=sp1.zip\r\n");
         },
         notOurs, -1},
    };
    // Has to come before the cases run, since serve() signs the list only when a publisher is
    // trusted.
    site.TrustPublisher();
    for (const Case& c : cases) {
        // Drops the Sequence recorded by the case before; otherwise the 6 of the rollback case
        // would also refuse the later lists with Sequence 5. A case that needs a record writes it
        // in its serve step.
        std::filesystem::remove(site.updateDir + "update_state.ini");
        // Marker text that shows below whether the local copy was replaced.
        WriteFile(site.updateDir + "update_server.ini", "the earlier copy");
        c.serve(*this);
        log.Clear();
        // The server keeps the request lines of earlier cases, so only the difference belongs to
        // this one.
        const std::size_t before = site.server.RequestLines().size();
        int first = 0, last = 0;
        EXPECT_EQ(site.facade.Check(first, last), c.refusal.empty()) << c.what;
        // Only an accepted list moves the record; after a refusal it is what the case set up, or
        // -1.
        EXPECT_EQ(accepted(), c.acceptedAfter) << c.what;
        const auto requests = site.server.RequestLines();
        // The count is the same for accepted and refused lists: the signature is fetched even when
        // the list turns out to be expired or rolled back.
        EXPECT_EQ(requests.size() - before, 3u) << c.what << ": sp_dirs.ini, the list and its signature";
        EXPECT_EQ(requests.back(), "GET " + kList + ".sig HTTP/1.0") << c.what;
        if (c.refusal.empty()) {
            EXPECT_EQ(ReadFile(site.updateDir + "update_server.ini"), ReadFile(served("update_server.ini")))
                << c.what;
            EXPECT_TRUE(log.Has("Successed to download server file " + kList)) << c.what;
        } else {
            // A refused list must not overwrite the copy taken earlier.
            EXPECT_EQ(ReadFile(site.updateDir + "update_server.ini"), "the earlier copy") << c.what;
            EXPECT_TRUE(log.Has("Refused server file " + kList + ": " + c.refusal + ".")) << c.what;
        }
    }
}

// With no trusted key, neither Sequence nor Expires is required, the signature is not requested,
// and no state file is written.
TEST_F(SignedListTest, WithoutTheKeyFileAListWithoutKeysIsTakenAsBefore) {
    serve("StartExe=Zentrilo.exe\r\n");
    int first = 0, last = 0;
    ASSERT_TRUE(site.facade.Check(first, last));
    EXPECT_EQ(ReadFile(site.updateDir + "update_server.ini"), ReadFile(served("update_server.ini")));
    EXPECT_EQ(site.server.RequestLines().size(), 2u) << "no signature is asked for";
    EXPECT_FALSE(Exists(site.updateDir + "update_state.ini"));
}

TEST_F(SignedListTest, RefusedListStopsTheCheckBeforeAnyPack) {
    site.TrustPublisher();
    serve("Sequence=1\r\nExpires=2099-01-01T00:00:00Z\r\n");
    std::filesystem::remove(served("update_server.ini.sig"));
    // Starts with the opposite value, so DEAL_LATER below can only come from the call.
    tagDealCode code = DEAL_INSTALL_NOW;
    EXPECT_FALSE(site.facade.CheckByBlock(code));
    EXPECT_EQ(code, DEAL_LATER);
    // The refusal must come before the pack is even requested, not merely before it is stored.
    for (const std::string& request : site.server.RequestLines()) {
        EXPECT_EQ(request.find("sp0.zip"), std::string::npos) << request;
    }
    EXPECT_FALSE(Exists(site.updateDir + "sp0.zip"));
}

TEST_F(SignedListTest, SignToolSignsAListThatTheCheckTakes) {
    const std::string keys = site.temp.Folder("keys");
    const std::string publicKey = site.targetDir + "conf/trusted_publisher.pub";
    const std::string list = served("update_server.ini");
    auto signTool = [](const std::string& arguments) {
        const std::string tool =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-sign").string();
        // The raw wait status is returned, so the callers compare it only with zero.
        return std::system((tool + " " + arguments + " >/dev/null").c_str());
    };
    // The public key goes straight to the place where the installation looks for its trusted key,
    // so keygen also sets up the trust.
    std::filesystem::create_directories(site.targetDir + "conf");
    ASSERT_EQ(signTool("keygen " + keys + "secret.key " + publicKey), 0);
    serve("Sequence=2\r\nExpires=2099-01-01T00:00:00Z\r\n");
    // Signing follows serve(), because the signature covers the bytes of the list as written.
    ASSERT_EQ(signTool("sign-list " + keys + "secret.key " + list + " 7.1 /packs/v71"), 0);
    EXPECT_EQ(signTool("verify-list " + publicKey + " " + list + " 7.1 /packs/v71"), 0);
    // Verification must fail when either the version or the folder differs from what was signed.
    EXPECT_NE(signTool("verify-list " + publicKey + " " + list + " 7.0 /packs/v71"), 0);
    EXPECT_NE(signTool("verify-list " + publicKey + " " + list + " 7.1 /packs/v70"), 0);
    int first = 0, last = 0;
    EXPECT_TRUE(site.facade.Check(first, last));
    EXPECT_EQ(accepted(), 2);
}

} // namespace
