// Packs of an installation that trusts a publisher are taken only with that publisher's signature.
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include "PackSignature.h"
#include "Signature.h"

#include <durable/StepHook.h>
#include <gtest/gtest.h>
#include <profile/Profile.h>

#include <algorithm>
#include <functional>
#include <unistd.h>

using namespace testsupport;
using namespace patchwatch;

namespace {

// The folder part of the pack paths in log messages.
const std::string kPacks = "/packs/v71/";

// Public members again, for the case lambdas that work through a SignedPackTest&.
class SignedPackTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(MakeKeyPair(publicKey, secretKey));
        site.WriteLocal();
        site.Publish({"sp0.zip", "sp1.zip", "sp2.zip"});
        // The packs differ in their DLL and note texts, so the tests can tell which of them were
        // applied and in what order.
        for (int i = 0; i < 3; ++i) {
            std::string folder = "sp" + std::to_string(i);
            ASSERT_TRUE(
                site.PublishPack(folder + ".zip", {{folder + "/bin/" + folder + ".dll", "code " + folder},
                                                   {folder + "/update_note.txt", "note " + folder}}));
        }
    }
    std::string served(const std::string& name) const { return site.serverRoot + "packs/v71/" + name; }
    // The target trusts `key`; the publisher signs the list.
    void trust(const std::string& key) {
        // With a trusted key in place the list needs a signature as well, so this also signs the
        // list as it is now. Call it after the last Publish, or the signature would belong to an
        // older list.
        WriteFile(site.targetDir + "conf/trusted_publisher.pub", EncodeBase64(key) + "\n");
        site.publisherSecretKey = secretKey;
        site.SignList(secretKey);
    }
    // The signature of the served archive `file` when it is listed as `name`.
    std::string signatureOf(const std::string& file, const std::string& name, const std::string& key) const {
        // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
        // function that returns a string. `file` selects the bytes and `name` the listed name, so
        // a mismatch can be produced on purpose.
        std::string digest, signature;
        EXPECT_TRUE(PackDigest(served(file), name, digest));
        EXPECT_TRUE(SignPackDigest(digest, key, signature));
        return signature;
    }
    void sign(const std::string& name) {
        // Signs the archive as it stands, so a pack that is published again or changed afterwards
        // needs a new call.
        WriteFile(served(name) + ".sig", EncodeBase64(signatureOf(name, name, secretKey)) + "\n");
    }
    // Check, download and unpack as a check does; the outcome of the download.
    bool check(std::string& notes) {
        int first = 0, last = 0;
        EXPECT_TRUE(site.facade.Check(first, last));
        // True does not mean that the whole list arrived: with a refused sp1.zip the download
        // still succeeds through sp0.zip, and only what was downloaded is unpacked.
        bool downloaded = site.facade.Download(first, last);
        if (downloaded) {
            EXPECT_TRUE(site.facade.Unzip(first, notes));
        }
        return downloaded;
    }

    DimeLogCapture log;
    UpdateSite site;
    std::string publicKey, secretKey;
};

TEST_F(SignedPackTest, WellSignedPacksAreAppliedAndTheirSignaturesRemoved) {
    trust(publicKey);
    sign("sp0.zip");
    sign("sp1.zip");
    // The signature may also come raw.
    WriteFile(served("sp2.zip.sig"), signatureOf("sp2.zip", "sp2.zip", secretKey));
    std::string notes;
    ASSERT_TRUE(check(notes));
    // The notes are joined in pack order, with a blank line after each.
    EXPECT_EQ(notes, "note sp0\r\n\r\nnote sp1\r\n\r\nnote sp2\r\n\r\n");
    EXPECT_TRUE(site.facade.Update());
    for (const char* pack : {"sp0", "sp1", "sp2"}) {
        EXPECT_EQ(ReadFile(site.targetDir + "bin/" + pack + ".dll"), std::string("code ") + pack);
        // The signature files are gone from the update folder once the packs are applied.
        EXPECT_FALSE(Exists(site.updateDir + pack + ".zip.sig"));
    }
    auto requests = site.server.RequestLines();
    // Skips the three requests of the check itself: sp_dirs.ini, the list and its signature. For
    // each pack the signature is fetched before the archive.
    EXPECT_EQ(
        std::vector<std::string>(requests.begin() + 3, requests.end()),
        (std::vector<std::string>{"GET /packs/v71/sp0.zip.sig HTTP/1.0", "GET /packs/v71/sp0.zip HTTP/1.0",
                                  "GET /packs/v71/sp1.zip.sig HTTP/1.0", "GET /packs/v71/sp1.zip HTTP/1.0",
                                  "GET /packs/v71/sp2.zip.sig HTTP/1.0", "GET /packs/v71/sp2.zip HTTP/1.0"}));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not verified"), std::string::npos) << line;
        EXPECT_EQ(line.find("Refused"), std::string::npos) << line;
    }
}

TEST_F(SignedPackTest, BadlySignedPackEndsTheDownloadAfterThePacksBeforeIt) {
    // A way of spoiling sp1.zip or its signature, with the reason the log must give.
    struct Case {
        const char* what;
        std::function<void(SignedPackTest&)> serve;
        const char* reason;
    };
    const char* notOurs = "its signature is not the trusted publisher's for this pack";
    // The unsigned case needs no step of its own, because the loop removes sp1.zip.sig before each
    // case.
    const Case cases[] = {
        {"unsigned", [](SignedPackTest&) {}, "the server has no signature for it"},
        {"signed by another key",
         [](SignedPackTest& t) {
             // A valid signature over the right digest, but from a key the target does not trust.
             std::string otherPublic, otherSecret;
             ASSERT_TRUE(MakeKeyPair(otherPublic, otherSecret));
             WriteFile(t.served("sp1.zip.sig"),
                       EncodeBase64(t.signatureOf("sp1.zip", "sp1.zip", otherSecret)));
         },
         notOurs},
        {"signed for another pack name",
         [](SignedPackTest& t) {
             // The bytes are those of sp1.zip, but the digest was made for the name sp2.zip.
             WriteFile(t.served("sp1.zip.sig"),
                       EncodeBase64(t.signatureOf("sp1.zip", "sp2.zip", t.secretKey)));
         },
         notOurs},
        {"another pack and its signature under this name",
         [](SignedPackTest& t) {
             // Both the archive and its signature are genuine, only served under another pack's
             // name. The name in the digest keeps an old pack from being passed off as a newer
             // one.
             t.sign("sp0.zip");
             WriteFile(t.served("sp1.zip"), ReadFile(t.served("sp0.zip")));
             WriteFile(t.served("sp1.zip.sig"), ReadFile(t.served("sp0.zip.sig")));
         },
         notOurs},
        {"changed after signing",
         [](SignedPackTest& t) {
             t.sign("sp1.zip");
             std::string bytes = ReadFile(t.served("sp1.zip"));
             // One flipped bit in the middle keeps the size, so only the content can give the
             // change away.
             bytes[bytes.size() / 2] ^= 1;
             WriteFile(t.served("sp1.zip"), bytes);
         },
         notOurs},
        {"truncated signature",
         [](SignedPackTest& t) {
             std::string raw = t.signatureOf("sp1.zip", "sp1.zip", t.secretKey);
             // The raw form is cut to 63 bytes, which must be reported as malformed and not as
             // another publisher's signature.
             WriteFile(t.served("sp1.zip.sig"), raw.substr(0, 63));
         },
         "its signature is malformed"},
        {"truncated base64 signature",
         [](SignedPackTest& t) {
             std::string text = EncodeBase64(t.signatureOf("sp1.zip", "sp1.zip", t.secretKey));
             // Dropping four characters removes one whole base64 group: the rest is still made of
             // full groups but decodes to too few bytes.
             WriteFile(t.served("sp1.zip.sig"), text.substr(0, text.size() - 4) + "\n");
         },
         "its signature is malformed"},
    };
    for (const Case& c : cases) {
        // Undoes the case before: its signature is removed and sp1.zip is published afresh, since
        // some cases change the archive.
        std::filesystem::remove(served("sp1.zip.sig"));
        ASSERT_TRUE(site.PublishPack("sp1.zip", {{"sp1/bin/sp1.dll", "code sp1"}}));
        trust(publicKey);
        // sp0.zip and sp2.zip are always well signed, so only sp1.zip can stop the download.
        sign("sp0.zip");
        sign("sp2.zip");
        c.serve(*this);
        // A refusal deletes nothing it did not create: a stale archive of the pack stays as it was.
        WriteFile(site.updateDir + "sp1.zip", "stale");
        // Written anew without LastSpIndex, because the case before left it at 0 and this check
        // has to begin with sp0.zip again.
        WriteFile(site.updateDir + "update_local.ini",
                  "[LOCAL]\r\nwww_server=" + site.server.Address() + "\r\nversion=7.1\r\n");
        // The probe keeps collecting names over several checks, so the list is emptied for each
        // case.
        site.facade.downloadedPacks.clear();
        log.Clear();

        std::string notes;
        ASSERT_TRUE(check(notes)) << c.what;
        EXPECT_EQ(site.facade.downloadedPacks, std::vector<std::string>{"sp0.zip"}) << c.what;
        EXPECT_EQ(notes, "note sp0\r\n\r\n") << c.what;
        EXPECT_TRUE(log.Has("Refused update file " + kPacks + "sp1.zip: " + c.reason + ".")) << c.what;
        EXPECT_TRUE(log.Has("Failed to download update file " + kPacks + "sp1.zip")) << c.what;
        // The stale archive must be neither replaced nor deleted by the refusal.
        EXPECT_EQ(ReadFile(site.updateDir + "sp1.zip"), "stale") << c.what;
        EXPECT_FALSE(Exists(site.updateDir + "sp1.zip.sig")) << c.what;
        auto requests = site.server.RequestLines();
        // The download ends at the refused pack: sp2.zip is well signed, yet even its signature is
        // not requested. The requests of earlier cases are still in this list, and the count must
        // be 0 over them too.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /packs/v71/sp2.zip.sig HTTP/1.0"), 0)
            << c.what;
        // 0 is the index of sp0.zip, the last pack taken; the default of -1 would show a missing
        // entry.
        EXPECT_EQ(profile::GetProfileInt(site.updateDir + "update_local.ini", "LOCAL", "LastSpIndex", -1), 0)
            << c.what;
    }
}

// The files that a replacement renamed into place since the hook was installed.
std::vector<std::string>& replacedTargets() {
    // A static, because the hook lambda captures nothing and has to reach the list through this
    // function. It outlives a test, so a test must clear it before use.
    static std::vector<std::string> targets;
    return targets;
}

TEST_F(SignedPackTest, RefusedPackNeverTakesItsNameEvenForAMoment) {
    trust(publicKey);
    sign("sp0.zip");
    sign("sp1.zip");
    std::string bytes = ReadFile(served("sp1.zip"));
    // Changed after signing, with the size kept, so the archive has to be read to its last byte
    // before it can be refused.
    bytes[bytes.size() - 1] ^= 1;
    WriteFile(served("sp1.zip"), bytes);
    replacedTargets().clear();
    durable::SetStepHook([](durable::Step step, const std::string& target) {
        // Other steps are ignored; only a finished rename gives a file its final name.
        if (step == durable::Step::Replaced) {
            replacedTargets().push_back(target);
        }
    });
    std::string notes;
    // EXPECT and not ASSERT, so that a failure still reaches the line that removes the hook.
    EXPECT_TRUE(check(notes));
    // Without this the hook would stay installed for the tests that follow.
    durable::SetStepHook(nullptr);
    const auto& targets = replacedTargets();
    // The count of 1 for the good pack proves that the hook sees archives arrive, which gives the
    // 0 for sp1.zip its meaning.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), site.updateDir + "sp0.zip"), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), site.updateDir + "sp1.zip"), 0);
    EXPECT_TRUE(log.Has("Refused update file " + kPacks +
                        "sp1.zip: its signature is not the trusted publisher's for this pack."));
}

TEST_F(SignedPackTest, ToolOfASignedPackStillNeedsItsOwnSignature) {
    const std::string tool = "#!/bin/sh\necho ran >> ran.txt\n";
    std::string toolSignature;
    ASSERT_TRUE(SignMessage(tool, secretKey, toolSignature));
    // Both packs carry the same tool, but only sp0.zip brings a signature for it. Both archives
    // are signed below, so any difference comes from the tool's own signature.
    ASSERT_TRUE(site.PublishPack(
        "sp0.zip", {{"sp0/tiny_tool.exe", tool}, {"sp0/tiny_tool.exe.sig", EncodeBase64(toolSignature)}}));
    ASSERT_TRUE(site.PublishPack("sp1.zip", {{"sp1/tiny_tool.exe", tool}}));
    // Shortens the list to two packs; trust() then signs this new list.
    site.Publish({"sp0.zip", "sp1.zip"});
    trust(publicKey);
    sign("sp0.zip");
    sign("sp1.zip");
    std::string notes;
    ASSERT_TRUE(check(notes));
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    // The tool writes ran.txt relative to the working directory, so the test moves into the target
    // folder and returns before it checks anything.
    ASSERT_EQ(chdir(site.targetDir.c_str()), 0);
    site.facade.Update();
    ASSERT_EQ(chdir(saved), 0);
    // The tool appends, so a second run would have left a second line.
    EXPECT_EQ(ReadFile(site.targetDir + "ran.txt"), "ran\n") << "only sp0's tool ran";
    EXPECT_TRUE(log.Has("Refused tiny_tool:" + site.targetDir +
                        "tiny_tool.exe, it is not signed by the trusted publisher."));
}

TEST_F(SignedPackTest, WithoutTrustedKeyPacksAreTakenUnverifiedAndTheLogSaysSoOnce) {
    std::string notes;
    ASSERT_TRUE(check(notes));
    EXPECT_EQ(site.facade.downloadedPacks, (std::vector<std::string>{"sp0.zip", "sp1.zip", "sp2.zip"}));
    auto lines = log.Lines();
    const std::string notice = "Update files are not verified: no trusted publisher key in " +
                               site.targetDir + "conf/trusted_publisher.pub.";
    // Exactly one notice for three packs, not one for each.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), notice), 1);
    for (const std::string& request : site.server.RequestLines()) {
        EXPECT_EQ(request.find(".sig"), std::string::npos) << request;
    }
}

// A key file that exists but cannot be read is not treated like a missing one: the check fails
// instead of falling back to unverified packs.
TEST_F(SignedPackTest, UnreadableTrustedKeyTakesNoPack) {
    WriteFile(site.targetDir + "conf/trusted_publisher.pub", "not a key\n");
    sign("sp0.zip");
    int first = 0, last = 0;
    EXPECT_FALSE(site.facade.Check(first, last));
    EXPECT_TRUE(log.Has("Failed to read the trusted publisher key " + site.targetDir +
                        "conf/trusted_publisher.pub, no update file is downloaded."));
    EXPECT_TRUE(site.server.RequestLines().empty()) << "not even the server files";
}

} // namespace
