/*
 * Checks that a tool shipped inside a pack is run only with a signature from the publisher the
 * target folder trusts. The fixture lays out unpacked packs in an update folder, lists them in
 * update_local.ini and lets Update() copy them into the target folder, where the scripts leave
 * traces in text files. Most tests read those traces and the captured log to see whether a tool
 * ran, when, and what was deleted. The scripts write relative paths, so the tests run with the
 * target folder as the working directory.
 */
#include "support/DimeLogCapture.h"
#include "support/FacadeProbe.h"
#include "testsupport/TempFolder.h"

#include "Signature.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace testsupport;
using namespace patchwatch;

namespace {

// A tool that records the folder it ran in.
const std::string kTool = "#!/bin/sh\npwd >> ran.txt\n";

class TinyToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeKeyPair(publicKey, secretKey));
        facade.SetUpdateDir(updateDir);
        facade.SetTargetDir(targetDir);
        // The old working directory must be saved before the change, as TearDown returns to it.
        ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
        ASSERT_EQ(chdir(targetDir.c_str()), 0);
    }
    // Runs before the members are destroyed, so the process has left the target folder by the time
    // `temp` goes away.
    void TearDown() override { ASSERT_EQ(chdir(saved), 0); }

    std::string signatureOf(const std::string& content, const std::string& key) const {
        std::string signature;
        EXPECT_TRUE(SignMessage(content, key, signature));
        return signature;
    }
    void trust(const std::string& key) {
        WriteFile(targetDir + "conf/trusted_publisher.pub", EncodeBase64(key) + "\n");
    }
    // Puts a pack with `tool` and `signature` (none when empty) into the update folder as waiting pack k.
    void packWithTool(int k, const std::string& tool, const std::string& signature) {
        // Each call adds one pack and rewrites update_local.ini with the full list: after packs 0
        // and 1 it holds Count=2, SpDir0=sp0 and SpDir1=sp1. The payload file packK.txt shows
        // later whether that pack was copied.
        std::string folder = updateDir + "sp" + std::to_string(k) + "/";
        WriteFile(folder + "tiny_tool.exe", tool);
        WriteFile(folder + "pack" + std::to_string(k) + ".txt", "payload");
        if (!signature.empty()) {
            WriteFile(folder + "tiny_tool.exe.sig", signature);
        }
        packs.push_back("sp" + std::to_string(k));
        std::string text = "[UNZIP_DIRS]\r\nCount=" + std::to_string(packs.size()) + "\r\n";
        for (std::size_t i = 0; i < packs.size(); ++i) {
            text += "SpDir" + std::to_string(i) + "=" + packs[i] + "\r\n";
        }
        WriteFile(updateDir + "update_local.ini", text);
    }

    DimeLogCapture log;
    // Declared before the two folder paths, whose initializers call it; members are initialized in
    // order of declaration.
    TempFolder temp;
    std::string updateDir = temp.Folder("update");
    std::string targetDir = temp.Folder("target");
    FacadeProbe facade;
    std::string publicKey, secretKey;
    std::vector<std::string> packs;
    char saved[4096] = {};
};

TEST_F(TinyToolTest, WellSignedToolRunsInTheTargetFolderAndIsDeleted) {
    trust(publicKey);
    packWithTool(0, kTool, EncodeBase64(signatureOf(kTool, secretKey)));
    EXPECT_TRUE(facade.Update());
    // pwd prints no trailing slash, while targetDir ends with one, so it is cut off for the
    // comparison.
    EXPECT_EQ(ReadFile(targetDir + "ran.txt"), targetDir.substr(0, targetDir.size() - 1) + "\n");
    EXPECT_FALSE(Exists(targetDir + "tiny_tool.exe"));
    EXPECT_FALSE(Exists(targetDir + "tiny_tool.exe.sig"));
    EXPECT_TRUE(log.Has("Find tiny_tool:" + targetDir + "tiny_tool.exe."));
    EXPECT_TRUE(log.Has("Delete tiny_tool."));
}

// The signature file may hold the plain signature bytes instead of base64.
TEST_F(TinyToolTest, RawSignatureIsAcceptedToo) {
    trust(publicKey);
    packWithTool(0, kTool, signatureOf(kTool, secretKey));
    facade.Update();
    EXPECT_TRUE(Exists(targetDir + "ran.txt"));
}

TEST_F(TinyToolTest, ToolWithoutAGoodSignatureOrKeyIsNotRunButDeleted) {
    std::string otherPublic, otherSecret;
    ASSERT_TRUE(MakeKeyPair(otherPublic, otherSecret));
    struct Case {
        const char* what;
        bool trusted;
        std::string signature;
    };
    // The third signature comes from the trusted key but belongs to a script with one more
    // character. In the last case the signature is good but there is no key to check it with: a
    // tool is then refused, whereas packs are taken unverified.
    const Case cases[] = {
        {"unsigned", true, ""},
        {"signed by someone else", true, EncodeBase64(signatureOf(kTool, otherSecret))},
        {"signature of another tool", true, EncodeBase64(signatureOf(kTool + "#", secretKey))},
        {"garbage signature", true, "not a signature"},
        {"no trusted key", false, EncodeBase64(signatureOf(kTool, secretKey))},
    };
    for (const Case& c : cases) {
        // Removes the key left by the case before, which the case without a trusted key depends
        // on.
        std::filesystem::remove_all(targetDir + "conf");
        if (c.trusted) {
            trust(publicKey);
        }
        // Keeps the list at a single pack; otherwise Count would grow with each case.
        packs.clear();
        packWithTool(0, kTool, c.signature);
        log.Clear();
        facade.Update();
        EXPECT_FALSE(Exists(targetDir + "ran.txt")) << c.what;
        EXPECT_FALSE(Exists(targetDir + "tiny_tool.exe")) << c.what;
        // Refusing the tool does not hold back the rest of its pack.
        EXPECT_EQ(ReadFile(targetDir + "pack0.txt"), "payload") << c.what;
        EXPECT_TRUE(log.Has("Refused tiny_tool:" + targetDir +
                            "tiny_tool.exe, it is not signed by the trusted publisher."))
            << c.what;
    }
}

// The pack brings both a signed tool and the matching key. The key file does reach the target
// folder, as the last line shows, but it must not count for the tool that came with it.
TEST_F(TinyToolTest, PackCannotBringTheKeyThatChecksItsOwnTool) {
    std::string packPublic, packSecret;
    ASSERT_TRUE(MakeKeyPair(packPublic, packSecret));
    packWithTool(0, kTool, EncodeBase64(signatureOf(kTool, packSecret)));
    WriteFile(updateDir + "sp0/conf/trusted_publisher.pub", EncodeBase64(packPublic));
    facade.Update();
    EXPECT_FALSE(Exists(targetDir + "ran.txt"));
    EXPECT_EQ(ReadFile(targetDir + "conf/trusted_publisher.pub"), EncodeBase64(packPublic));
}

TEST_F(TinyToolTest, EachPacksToolRunsRightAfterItsOwnPackIsCopied) {
    trust(publicKey);
    // The first script writes only while pack1.txt is absent, the second only once it is there.
    // Both lines appear only if the order is copy 0, run 0, copy 1, run 1; copying both packs
    // first would lose "one".
    const std::string first = "#!/bin/sh\ntest -e pack1.txt || echo one >> runs.txt\n";
    const std::string second = "#!/bin/sh\ntest -e pack1.txt && echo two >> runs.txt\n";
    packWithTool(0, first, EncodeBase64(signatureOf(first, secretKey)));
    packWithTool(1, second, EncodeBase64(signatureOf(second, secretKey)));
    facade.Update();
    EXPECT_EQ(ReadFile(targetDir + "runs.txt"), "one\ntwo\n");
}

TEST_F(TinyToolTest, MissingToolIsReported) {
    // Called directly with no pack in place; comparing the whole log also rules out further
    // messages.
    facade.ExecTinyTool();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Find no tiny_tool:" + targetDir + "tiny_tool.exe."});
}

TEST_F(TinyToolTest, PublisherSignsWithPatchwatchSign) {
    // patchwatch-sign is built into the same folder as this test program.
    const std::string sign =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-sign").string();
    const std::string keys = temp.Folder("keys");
    WriteFile(keys + "tiny_tool.exe", kTool);
    // Joined with &&, so a status of 0 means that keygen, sign and verify all succeeded.
    std::string commands = sign + " keygen " + keys + "secret.key " + targetDir +
                           "conf/trusted_publisher.pub >/dev/null && " + sign + " sign " + keys +
                           "secret.key " + keys + "tiny_tool.exe >/dev/null && " + sign + " verify " +
                           targetDir + "conf/trusted_publisher.pub " + keys + "tiny_tool.exe >/dev/null";
    std::filesystem::create_directories(targetDir + "conf");
    ASSERT_EQ(std::system(commands.c_str()), 0);
    // p.pub does not exist yet, so it is the existing secret.key that makes keygen fail.
    EXPECT_NE(std::system((sign + " keygen " + keys + "secret.key " + keys + "p.pub 2>/dev/null").c_str()), 0)
        << "an existing key is never overwritten";
    // The secret key must be readable and writable by its owner alone.
    EXPECT_EQ(std::filesystem::status(keys + "secret.key").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The signature file is used just as the program wrote it, so its format has to be one that
    // Update() accepts.
    packWithTool(0, kTool, ReadFile(keys + "tiny_tool.exe.sig"));
    facade.Update();
    EXPECT_TRUE(Exists(targetDir + "ran.txt"));
}

} // namespace
