// patchwatch-host as a user or an installer script runs it.
#include "support/UpdateSite.h"

#include "Signature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using namespace testsupport;

namespace {

struct Result {
    int status;
    std::string output;
};

// Runs patchwatch-host (built beside this test program) with `arguments`, in `folder` when given;
// standard error joins the output.
Result host(const std::string& arguments, const std::string& folder = "") {
    std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-host").string();
    std::string command = (folder.empty() ? "" : "cd " + folder + " && ") + program + " " + arguments;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    Result result{-1, ""};
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.output.append(buffer, n);
    }
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(HostTest, HelpExplainsEveryCommand) {
    Result help = host("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"usage: patchwatch-host", "--update-dir", "--target-dir", "check", "check-new",
                             "tip", "apply", "discard", "uninstall", "start-exe"}) {
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(host("").status, 2);
    EXPECT_EQ(host("frobnicate").status, 2);
    EXPECT_EQ(host("--bogus check").status, 2);
    Result missing = host("check --update-dir");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("--update-dir needs a folder"), std::string::npos) << missing.output;
}

TEST(HostTest, CheckThenApplyPrintsTheNotesAndWhatWasCreated) {
    UpdateSite site;
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    ASSERT_TRUE(
        site.PublishPack("sp0.zip", {{"sp0/bin/a.dll", "a"}, {"sp0/update_note.txt", "Faster maps."}}));
    Result run =
        host("--update-dir " + site.updateDir + " --target-dir " + site.targetDir + " check apply start-exe");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("new service packs arrived; their notes:\nFaster maps.\n\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("applied 1 waiting pack(s) to " + site.targetDir), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("created file   " + site.targetDir + "bin/a.dll"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("created folder " + site.targetDir + "bin/"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nZentrilo.exe\n"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(site.targetDir + "bin/a.dll"), "a");

    Result again = host("--update-dir " + site.updateDir + " check-new uninstall uninstall");
    EXPECT_EQ(again.status, 1) << again.output;
    EXPECT_EQ(again.output.find("no new service packs"), std::string::npos) << "check-new is silent";
    EXPECT_NE(again.output.find("uninstalled what the updates created"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("nothing to uninstall"), std::string::npos) << again.output;
    EXPECT_FALSE(Exists(site.targetDir + "bin"));
}

TEST(HostTest, CheckReportsWhyNothingArrivedAndDiscardCounts) {
    UpdateSite site;
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    Result run = host("--update-dir " + site.updateDir + " check discard");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("no new service packs (reason 2: the download or the unpacking failed)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("discarded 0 waiting pack(s)"), std::string::npos) << run.output;
}

TEST(HostTest, ApplyRunsThePacksToolInTheTargetFolderWhereverItIsStarted) {
    UpdateSite site;
    std::string publicKey, secretKey, signature;
    ASSERT_TRUE(patchwatch::MakeKeyPair(publicKey, secretKey));
    const std::string tool = "#!/bin/sh\npwd > ran.txt\n";
    ASSERT_TRUE(patchwatch::SignMessage(tool, secretKey, signature));
    WriteFile(site.targetDir + "conf/trusted_publisher.pub", patchwatch::EncodeBase64(publicKey));
    WriteFile(site.updateDir + "sp0/tiny_tool.exe", tool);
    WriteFile(site.updateDir + "sp0/tiny_tool.exe.sig", patchwatch::EncodeBase64(signature));
    WriteFile(site.updateDir + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp0\r\n");
    // Started in the folder above, with folders relative to it.
    Result run = host("--update-dir update --target-dir target apply", site.temp.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(site.targetDir + "ran.txt"),
              site.targetDir.substr(0, site.targetDir.size() - 1) + "\n");
    EXPECT_FALSE(Exists(site.targetDir + "tiny_tool.exe"));
    EXPECT_NE(run.output.find("applied 1 waiting pack(s) to " + site.targetDir), std::string::npos)
        << run.output;
}

} // namespace
