// patchwatch-host as a user or an installer script runs it.
#include "support/UpdateSite.h"

#include "PackSignature.h"
#include "Signature.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <thread>

using namespace testsupport;

namespace {

struct Result {
    // The exit status, or -1 when the shell did not exit normally.
    int status;
    std::string output;
};

// Found from this program's own path, so the tests work from any current folder.
std::string hostProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-host").string();
}

// The folder arguments of a site, whose installation has the program the list names.
std::string folders(const UpdateSite& site) {
    // start-exe needs this program in the target folder.
    WriteFile(site.targetDir + "Zentrilo.exe", "program");
    return "--update-dir " + site.updateDir + " --target-dir " + site.targetDir;
}

// Signs served pack `name` with the site's publisher key.
void signPack(const UpdateSite& site, const std::string& name) {
    // The digest is made from the served file, so the pack must be published before it is signed.
    const std::string pack = site.serverRoot + "packs/v71/" + name;
    std::string digest, signature;
    // A failed ASSERT leaves only this helper. The calling test goes on, with a pack that has no
    // signature.
    ASSERT_TRUE(patchwatch::PackDigest(pack, name, digest));
    ASSERT_TRUE(patchwatch::SignPackDigest(digest, site.publisherSecretKey, signature));
    WriteFile(pack + ".sig", patchwatch::EncodeBase64(signature));
}

// Runs `command` in a shell; standard error joins the output.
Result run(const std::string& command) {
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    Result result{-1, ""};
    char buffer[4096];
    // Reads until the pipe closes, so the whole output is in hand before pclose waits for the
    // status.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.output.append(buffer, n);
    }
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked first.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs patchwatch-host (built beside this test program) with `arguments`, in `folder` when given.
Result host(const std::string& arguments, const std::string& folder = "") {
    // The shell splits this line at spaces, so a path that may contain one must come quoted in
    // `arguments`. When cd fails, the && keeps the host from starting in the wrong folder.
    return run((folder.empty() ? "" : "cd " + folder + " && ") + hostProgram() + " " + arguments);
}

TEST(HostTest, HelpExplainsEveryCommand) {
    Result help = host("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"usage: patchwatch-host", "--update-dir", "--target-dir", "check", "check-new",
                             "tip", "apply", "discard", "uninstall", "start-exe", "Exit status:",
                             "  1  a command failed or refused something", "refused any file"}) {
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    }
    // Status 2 stands for a command line that cannot be used: no command, an unknown command, an
    // unknown option, or an option without its value.
    EXPECT_EQ(host("").status, 2);
    EXPECT_EQ(host("frobnicate").status, 2);
    EXPECT_EQ(host("--bogus check").status, 2);
    Result missing = host("check --update-dir");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("--update-dir: 1 required TEXT missing"), std::string::npos)
        << missing.output;
}

TEST(HostTest, CheckThenApplyPrintsTheNotesAndWhatWasCreated) {
    UpdateSite site;
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    ASSERT_TRUE(
        site.PublishPack("sp0.zip", {{"sp0/bin/a.dll", "a"}, {"sp0/update_note.txt", "Faster maps."}}));
    // One run takes several commands and works through them in order: check brings sp0, apply
    // installs it, start-exe prints the program's name.
    Result run = host(folders(site) + " check apply start-exe");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("new service packs arrived (sp0.zip); their notes:\nFaster maps.\n\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("applied 1 waiting pack(s) to " + site.targetDir), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("created file   " + site.targetDir + "bin/a.dll"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("created folder " + site.targetDir + "bin/"), std::string::npos) << run.output;
    // The newlines on both sides make sure the name stands on a line of its own and is not just
    // the end of a path.
    EXPECT_NE(run.output.find("\nZentrilo.exe\n"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(site.targetDir + "bin/a.dll"), "a");

    // Runs without --target-dir, and the bin folder that the first run created must still go. The
    // second uninstall has nothing left to do, and the status is 1 although the first one
    // succeeded.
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
    // The list names sp0.zip but the pack itself is never published, so the list arrives and the
    // download after it fails.
    site.Publish({"sp0.zip"});
    Result run = host("--update-dir " + site.updateDir + " check discard");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.output.find("check failed (reason 2): the download of the new packs failed (Failed to download "
                        "update file /packs/v71/sp0.zip)"),
        std::string::npos)
        << run.output;
    // The failed check does not stop discard, which runs and finds 0 packs.
    EXPECT_NE(run.output.find("discarded 0 waiting pack(s)"), std::string::npos) << run.output;
}

struct CheckCase {
    // Also selects the setup in the loop below, where it is compared as text; a changed name must
    // be changed in both places.
    const char* situation;
    int status;
    std::string words;
};

TEST(HostTest, CheckTellsAMissingSetupAnUnreachableServerAndNothingNewApart) {
    UpdateSite site;
    // An empty list, so that the last case reaches the server and finds nothing new.
    site.Publish({});
    const std::string unset = site.temp.Folder("unset");
    // Both the unreachable server and the server with nothing new give reason 1, so only the
    // status (1 against 0) and the words tell them apart. The order matters too: the unreachable
    // case overwrites update_local.ini, and the last case writes a good one again.
    const CheckCase cases[] = {
        {"missing folder", 2,
         "patchwatch-host: the update folder " + site.temp.Path() + "missing/ does not exist"},
        {"no update_local.ini", 2, "patchwatch-host: " + unset + "update_local.ini not found"},
        {"unreachable server", 1,
         "patchwatch-host: check failed (reason 1): cannot fetch /Updates/sp_dirs.ini from the update server "
         "127.0.0.1:1"},
        {"nothing new", 0, "no new service packs (reason 1: the server has nothing new)"},
    };
    for (const CheckCase& c : cases) {
        std::string folder = site.updateDir;
        if (c.situation == std::string("missing folder")) {
            // Passed without the final slash, while the expected message has one: the host adds
            // it.
            folder = site.temp.Path() + "missing";
        } else if (c.situation == std::string("no update_local.ini")) {
            folder = unset;
        } else if (c.situation == std::string("unreachable server")) {
            // Port 1 on the loopback address stands for a server that does not answer.
            WriteFile(site.updateDir + "update_local.ini",
                      "[LOCAL]\r\nwww_server=127.0.0.1:1\r\nversion=7.1\r\n");
        } else {
            site.WriteLocal();
        }
        // The program is there in every case, so when its name is absent from the output,
        // start-exe did not run.
        WriteFile(site.targetDir + "Zentrilo.exe", "program");
        Result run =
            host("--update-dir '" + folder + "' --target-dir " + site.targetDir + " check start-exe");
        EXPECT_EQ(run.status, c.status) << c.situation << "\n" << run.output;
        EXPECT_NE(run.output.find(c.words), std::string::npos) << c.situation << "\n" << run.output;
        // A missing setup stops the commands after it; a failed check does not.
        EXPECT_EQ(run.output.find("Zentrilo.exe") != std::string::npos, c.status != 2) << c.situation;
    }
}

TEST(HostTest, ApplyRunsThePacksToolInTheTargetFolderWhereverItIsStarted) {
    UpdateSite site;
    std::string publicKey, secretKey, signature;
    ASSERT_TRUE(patchwatch::MakeKeyPair(publicKey, secretKey));
    // The script writes to a relative path, so where ran.txt turns up and the path inside it both
    // show the folder the tool ran in.
    const std::string tool = "#!/bin/sh\npwd > ran.txt\n";
    // The signature covers the script's exact bytes, so it must be made from the same string that
    // is written as the tool.
    ASSERT_TRUE(patchwatch::SignMessage(tool, secretKey, signature));
    WriteFile(site.targetDir + "conf/trusted_publisher.pub", patchwatch::EncodeBase64(publicKey));
    WriteFile(site.updateDir + "sp0/tiny_tool.exe", tool);
    WriteFile(site.updateDir + "sp0/tiny_tool.exe.sig", patchwatch::EncodeBase64(signature));
    // Records sp0 as a waiting pack by hand, which lets apply run without a check or a server.
    WriteFile(site.updateDir + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp0\r\n");
    WriteFile(site.targetDir + "Zentrilo.exe", "program");
    // Started in the folder above, with folders relative to it.
    Result run = host("--update-dir update --target-dir target apply", site.temp.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    // pwd prints no final slash and targetDir ends in one, so the last character is cut before the
    // newline is added.
    EXPECT_EQ(ReadFile(site.targetDir + "ran.txt"),
              site.targetDir.substr(0, site.targetDir.size() - 1) + "\n");
    // The tool is run from the pack but does not stay in the installation.
    EXPECT_FALSE(Exists(site.targetDir + "tiny_tool.exe"));
    EXPECT_NE(run.output.find("applied 1 waiting pack(s) to " + site.targetDir), std::string::npos)
        << run.output;
}

TEST(HostTest, CheckNamesEveryRefusedFileAndFailsEvenWhenPacksArrived) {
    UpdateSite site;
    site.WriteLocal();
    // With a trusted publisher, packs need a signature. Only sp0 gets one below, so sp1 is the
    // pack that is refused.
    site.TrustPublisher();
    site.Publish({"sp0.zip", "sp1.zip"});
    ASSERT_TRUE(
        site.PublishPack("sp0.zip", {{"sp0/bin/a.dll", "a"}, {"sp0/update_note.txt", "Faster maps."}}));
    ASSERT_TRUE(site.PublishPack("sp1.zip", {{"sp1/bin/b.dll", "b"}}));
    signPack(site, "sp0.zip");
    Result run = host(folders(site) + " check");
    // One refused file is enough for status 1, even though sp0 arrived and its notes are printed.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("new service packs arrived (sp0.zip); their notes:\nFaster maps.\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("patchwatch-host: refused update file /packs/v71/sp1.zip: the server has no "
                              "signature for it.\n"),
              std::string::npos)
        << run.output;

    // A list the publisher did not sign brings nothing and says so.
    site.WriteLocal();
    std::filesystem::remove(site.serverRoot + "packs/v71/update_server.ini.sig");
    // discard goes first so that the sp0 left waiting by the first run is gone before the list is
    // checked again.
    Result refused = host(folders(site) + " discard check");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(
        refused.output.find("patchwatch-host: refused server file /packs/v71/update_server.ini: the server "
                            "has no signature for it.\n"),
        std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("check failed (reason 1): the update server's files were refused"),
              std::string::npos)
        << refused.output;
    // A refused list must not read as if the server had nothing to offer.
    EXPECT_EQ(refused.output.find("no new service packs"), std::string::npos) << refused.output;
}

TEST(HostTest, TipOpensAVisibleWindowOnARealDisplay) {
    testsupport::XvfbDisplay x11;
    ASSERT_FALSE(x11.Name().empty()) << "Xvfb did not start";
    UpdateSite site;
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    ASSERT_TRUE(
        site.PublishPack("sp0.zip", {{"sp0/bin/a.dll", "a"}, {"sp0/update_note.txt", "Faster maps."}}));
    // Clears the settings that could send the dialog to another Qt platform or to a Wayland
    // session, and points it at the Xvfb display.
    const std::string display = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + x11.Name() + " ";
    // Written by the thread below and read only after join, so it needs no lock.
    Result tip;
    // The dialog waits for its user; the time-out ends the host should the window never show.
    std::thread user(
        [&] { tip = run(display + "timeout 60 " + hostProgram() + " " + folders(site) + " tip"); });
    std::string window;
    // 300 tries with 100 ms between them come to 30 seconds of waiting, half of the host's 60
    // second time-out.
    for (int attempt = 0; attempt < 300 && window.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = run(display + "xdotool search --onlyvisible --name 'Zentrilo AutoUpdate'").output;
        // xdotool prints one window id per line; the first is enough. With no newline in the
        // output, find returns npos and the text stays whole.
        window = window.substr(0, window.find('\n'));
    }
    // EXPECT and not ASSERT: leaving the test before join would destroy a running std::thread,
    // which ends the whole test program.
    EXPECT_FALSE(window.empty()) << "no mapped window named Zentrilo AutoUpdate";
    if (!window.empty()) {
        // The key goes to the focused window, so --sync waits for the focus before Escape is sent.
        EXPECT_EQ(run(display + "xdotool windowfocus --sync " + window + " key Escape").status, 0);
    }
    user.join();
    EXPECT_EQ(tip.status, 0) << tip.output;
    // Closing the dialog with Escape counts as this choice, and the command still succeeds.
    EXPECT_NE(tip.output.find("chosen: Install Later or Ignore Update"), std::string::npos) << tip.output;
}

} // namespace
