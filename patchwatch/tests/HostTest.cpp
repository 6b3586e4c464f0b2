// patchwatch-host as a user or an installer script runs it.
#include "support/UpdateSite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using namespace testsupport;

namespace {

struct Result {
    int status;
    std::string output;
};

// Runs patchwatch-host (built beside this test program) with `arguments`; standard error joins the output.
Result host(const std::string& arguments) {
    std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-host").string();
    std::FILE* pipe = popen((program + " " + arguments + " 2>&1").c_str(), "r");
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

} // namespace
