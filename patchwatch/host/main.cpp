// patchwatch-host: runs Patchwatch the way the suite's main program does, for a user or an installer
// script. It sets the update and target folders, checks for service packs in the background (printing
// the notes or the reason) or blocking with the tip dialog, and applies, discards or uninstalls them.
#include <patchwatch/ZTChkUpdFacade.h>

#include <cli/CommandLine.h>
#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/StringQueueAppender.hh>
#include <profile/Profile.h>
#include <ui/Display.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kCommands[] = R"(
Keeps an installation up to date from its update server, named by update_local.ini in the update folder
([LOCAL] www_server=[https://]host[:port], www_root, version; max_pack_mb, default 4096). The
commands run in the order given:

  check       check in the background and wait for it: prints the names and release notes of the packs
              that were downloaded and unpacked, or why there are none
  check-new   the same, but silent when nothing is new (the host's start-up check)
  tip         check on this thread and show the update tip dialog (needs a display);
              "Install Now" applies the packs at once, "Ignore Update" discards them
  apply       copy the waiting packs into the target folder and print what was created; a pack's
              tiny_tool.exe runs there when it is signed by conf/trusted_publisher.pub of the target
  discard     throw the waiting packs away, so that the next check offers them again
  uninstall   remove the files and folders that the updates created
  start-exe   print the name of the program to start after an update, or (none) when the server's
              StartExe is not a program of the target folder

Every file that a command refuses is named on standard error with the reason: a server list or pack
whose signature, Sequence, Expires, name or length is wrong, a pack that was applied before, a tool
without its signature, a StartExe that is not a program of the installation.

Exit status:
  0  every command succeeded and nothing was refused
  1  a command failed or refused something: a check that cannot reach the server, fetch a server file,
     download or unpack a pack, or that refused any file (even when other packs arrived); a refused
     tiny_tool.exe or StartExe; nothing to uninstall
  2  a usage error, a missing update folder or a missing update_local.ini; no further command runs
)";

const std::vector<std::string> kCommandNames{"check",   "check-new", "tip",      "apply",
                                             "discard", "uninstall", "start-exe"};

// The folder as an absolute path ending in "/", so that it keeps its meaning when apply changes folder.
std::string asFolder(const std::string& dir) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal().string();
    if (ec) {
        path = dir;
    }
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

// Keeps the notes of a background check, or the reason it gives when nothing arrived; called on the
// checker's thread.
class KeepingListener final : public IZTChkUpdNotifier {
public:
    void OnNewPacketArrive(const std::string& notesText) override {
        std::lock_guard lock(mutex);
        arrived = true;
        notes = printable(notesText);
    }
    void NoNewPacket(int reason) override {
        std::lock_guard lock(mutex);
        noNewReason = reason;
    }
    // The reason of NoNewPacket, 0 when it was not called.
    int Reason() {
        std::lock_guard lock(mutex);
        return noNewReason;
    }
    // Whether packs arrived, and their notes without carriage returns.
    bool Arrived(std::string& notesText) {
        std::lock_guard lock(mutex);
        notesText = notes;
        return arrived;
    }

private:
    static std::string printable(const std::string& notes) {
        std::string out;
        for (char c : notes) {
            if (c != '\r') {
                out += c;
            }
        }
        return out;
    }
    std::mutex mutex;
    int noNewReason = 0;
    bool arrived = false;
    std::string notes;
};

// Collects what the library logs to "dime" while a check runs, so that the host can say why nothing came.
class CheckLog {
public:
    CheckLog() : category(log4cpp::Category::getInstance("dime")), appender("host-check") {
        appender.setLayout(new log4cpp::PatternLayout());
        if (category.getPriority() == log4cpp::Priority::NOTSET) {
            category.setPriority(log4cpp::Priority::INFO);
        }
        category.addAppender(appender);
    }
    ~CheckLog() { category.removeAppender(&appender); }

    // The first message logged that starts with `prefix`; empty when none did.
    std::string Find(const std::string& prefix) {
        std::vector<std::string> found = FindAll(prefix);
        return found.empty() ? std::string() : found.front();
    }
    // Every message logged that starts with `prefix`, in order.
    std::vector<std::string> FindAll(const std::string& prefix) {
        for (; !appender.getQueue().empty(); appender.getQueue().pop()) {
            messages.push_back(appender.getQueue().front());
        }
        std::vector<std::string> found;
        for (const std::string& message : messages) {
            std::size_t start = message.find(prefix);
            if (start != std::string::npos) {
                std::string text = message.substr(start);
                found.push_back(text.substr(0, text.find_last_not_of("\r\n") + 1));
            }
        }
        return found;
    }

    // How many of the refusals logged have been shown to the user.
    std::size_t refusalsPrinted = 0;

private:
    log4cpp::Category& category;
    log4cpp::StringQueueAppender appender;
    std::vector<std::string> messages;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void printUninstallList(const std::string& updateDir, std::size_t from) {
    std::string list = readFile(updateDir + "uninstall_list.txt");
    std::istringstream lines(list.size() > from ? list.substr(from) : "");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > 2) {
            std::printf("  created %s %s\n", line[0] == '0' ? "folder" : "file  ", line.substr(2).c_str());
        }
    }
}

// Names on standard error every file the library refused since the last call ("Refused update file X:
// reason." becomes "patchwatch-host: refused update file X: reason.").
void printRefusals(CheckLog& log) {
    const std::vector<std::string> refusals = log.FindAll("Refused ");
    for (std::size_t i = log.refusalsPrinted; i < refusals.size(); ++i) {
        std::fprintf(stderr, "patchwatch-host: refused %s\n",
                     refusals[i].substr(std::strlen("Refused ")).c_str());
    }
    log.refusalsPrinted = refusals.size();
}

// The archive names of the packs a check unpacked, from its log, joined with ", ".
std::string arrivedPacks(CheckLog& log) {
    const std::string prefix = "Successed to unzip update file ";
    std::string names;
    for (const std::string& line : log.FindAll(prefix)) {
        const std::string archive = line.substr(prefix.size());
        names += (names.empty() ? "" : ", ") + archive.substr(archive.find_last_of('/') + 1);
    }
    return names;
}

int waitingPacks(const std::string& updateDir) {
    return profile::GetProfileInt(updateDir + "update_local.ini", "UNZIP_DIRS", "Count", 0);
}

constexpr int kDone = 0;
constexpr int kFailed = 1;

class Host {
public:
    Host(std::string update, std::string target)
        : updateDir(std::move(update)), targetDir(std::move(target)) {
        facade.SetUpdateDir(updateDir);
        facade.SetTargetDir(targetDir);
    }

    // Runs one command: kDone, kFailed (also when it refused anything, each refusal named on standard
    // error), or cli::kUsageError when the update folder is not set up.
    int Run(const std::string& command) {
        CheckLog log;
        const int status = run(command, log);
        printRefusals(log);
        return log.refusalsPrinted > 0 && status == kDone ? kFailed : status;
    }

private:
    int run(const std::string& command, CheckLog& log) {
        if (command == "check" || command == "check-new") {
            return check(command == "check", log);
        }
        if (command == "tip") {
            return tip(log);
        }
        if ((command == "apply" || command == "discard" || command == "uninstall") && !updateFolderExists()) {
            return cli::kUsageError;
        }
        if (command == "apply") {
            return apply() ? kDone : kFailed;
        }
        if (command == "discard") {
            int count = waitingPacks(updateDir);
            facade.DeletePatch();
            std::printf("discarded %d waiting pack(s); the next check offers them again\n", count);
            return kDone;
        }
        if (command == "uninstall") {
            if (!facade.Uninstall()) {
                std::printf("nothing to uninstall: %suninstall_list.txt cannot be read\n", updateDir.c_str());
                return kFailed;
            }
            std::printf("uninstalled what the updates created\n");
            return kDone;
        }
        std::printf("%s\n", startProgram().c_str());
        return kDone;
    }

    // Apply, discard and uninstall work on the update folder; without it they would report having done
    // nothing as if that were the outcome.
    bool updateFolderExists() const {
        std::error_code ec;
        if (!std::filesystem::is_directory(updateDir, ec)) {
            std::fprintf(stderr, "patchwatch-host: the update folder %s does not exist\n", updateDir.c_str());
            return false;
        }
        return true;
    }

    // A check needs the update folder and its update_local.ini; without them it would only say "nothing new".
    bool updateFolderReady() const {
        if (!updateFolderExists()) {
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(updateDir + "update_local.ini", ec)) {
            std::fprintf(stderr,
                         "patchwatch-host: %supdate_local.ini not found: the update folder names no server\n",
                         updateDir.c_str());
            return false;
        }
        return true;
    }

    int check(bool reportNothing, CheckLog& log) {
        if (!updateFolderReady()) {
            return cli::kUsageError;
        }
        KeepingListener listener;
        std::printf("checking %s for service packs...\n", updateDir.c_str());
        if (!facade.CheckByThread(&listener, true)) {
            std::fprintf(stderr, "patchwatch-host: the background check could not start\n");
            return kFailed;
        }
        facade.Close();
        printRefusals(log);
        std::string notes;
        if (listener.Arrived(notes)) {
            std::printf("new service packs arrived (%s); their notes:\n%s", arrivedPacks(log).c_str(),
                        notes.c_str());
            return kDone;
        }
        return explainNothingNew(listener.Reason(), log, reportNothing);
    }

    // Says why a check brought nothing: a failure (kFailed) when the server or a download let it down or
    // something was refused, otherwise (kDone) that nothing is new or that packs are already waiting, when
    // `reportNothing`.
    int explainNothingNew(int reason, CheckLog& log, bool reportNothing) {
        if (log.refusalsPrinted > 0) {
            std::fprintf(
                stderr, "patchwatch-host: check failed (reason %d): the update server's files were refused\n",
                reason);
            return kFailed;
        }
        const std::string failure = failureOf(reason, log);
        if (!failure.empty()) {
            std::fprintf(stderr, "patchwatch-host: check failed (reason %d): %s\n", reason, failure.c_str());
            return kFailed;
        }
        const int waiting = waitingPacks(updateDir);
        if (reportNothing && waiting > 0) {
            std::printf(
                "no new service packs (reason 1: %d pack(s) already waiting; apply or discard them first)\n",
                waiting);
        } else if (reportNothing) {
            std::printf("no new service packs (reason 1: the server has nothing new)\n");
        }
        return kDone;
    }

    // What went wrong in a check that brought nothing, from what the library logged; empty when nothing did.
    std::string failureOf(int reason, CheckLog& log) const {
        const std::string serverFile = log.Find("Failed to download server file ");
        if (!serverFile.empty()) {
            return "cannot fetch " + serverFile.substr(std::strlen("Failed to download server file ")) +
                   " from the update server " + server();
        }
        if (!log.Find("Failed to connected to Auto Update server.").empty()) {
            return "cannot connect to the update server " + server();
        }
        if (reason != 2) {
            return {};
        }
        const std::string pack = log.Find("Failed to download update file ");
        const std::string archive = log.Find("Failed to unzip update file ");
        return pack.empty()
                   ? "the unpacking of the new packs failed" + (archive.empty() ? "" : " (" + archive + ")")
                   : "the download of the new packs failed (" + pack + ")";
    }

    std::string server() const {
        std::string name =
            profile::GetProfileString(updateDir + "update_local.ini", "LOCAL", "www_server", "", 64);
        return name.empty() ? "(none named in update_local.ini)" : name;
    }

    int tip(CheckLog& log) {
        if (!ui::RequireDisplay("patchwatch-host tip", "without one, run check, then apply or discard",
                                std::cerr)) {
            return cli::kUsageError;
        }
        if (!updateFolderReady()) {
            return cli::kUsageError;
        }
        ui::EnsureQApplication();
        tagDealCode code = DEAL_LATER;
        const bool shown = facade.CheckByBlock(code);
        printRefusals(log);
        if (!shown) {
            std::string failure = log.Find("Failed to download server file ");
            if (!failure.empty()) {
                std::fprintf(stderr, "patchwatch-host: check failed: %s\n", failure.c_str());
                return kFailed;
            }
            std::printf("no new service packs\n");
            return kDone;
        }
        std::printf("chosen: %s\n",
                    code == DEAL_INSTALL_NOW ? "Install Now" : "Install Later or Ignore Update");
        return code != DEAL_INSTALL_NOW || apply() ? kDone : kFailed;
    }

    // A pack's tiny_tool.exe runs in the current folder, so the packs are applied from inside the
    // installation, where the suite's main program runs.
    bool apply() {
        int count = waitingPacks(updateDir);
        std::size_t listed = readFile(updateDir + "uninstall_list.txt").size();
        std::error_code ec;
        std::filesystem::path previous = std::filesystem::current_path(ec);
        if (::chdir(targetDir.c_str()) != 0) {
            std::printf("cannot apply: the target folder %s cannot be entered\n", targetDir.c_str());
            return false;
        }
        facade.Update();
        std::filesystem::current_path(previous, ec);
        std::printf("applied %d waiting pack(s) to %s\n", count, targetDir.c_str());
        printUninstallList(updateDir, listed);
        std::printf("start afterwards: %s\n", startProgram().c_str());
        return true;
    }

    // The program to start after an update; "(none)" when the library refused the server's StartExe.
    std::string startProgram() {
        const std::string name = facade.GetStartExe();
        return name.empty() ? "(none)" : name;
    }

    std::string updateDir;
    std::string targetDir;
    ZTChkUpdFacade facade;
};

void logToStandardError() {
    auto* appender = new log4cpp::OstreamAppender("stderr", &std::cerr);
    auto* layout = new log4cpp::PatternLayout();
    layout->setConversionPattern("dime: %m%n");
    appender->setLayout(layout);
    log4cpp::Category& dime = log4cpp::Category::getInstance("dime");
    dime.setPriority(log4cpp::Priority::INFO);
    dime.addAppender(appender);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs Patchwatch the way the suite's main program does.", "patchwatch-host");
    std::string updateDir = ".", targetDir = ".";
    bool verbose = false;
    std::vector<std::string> commands;
    app.add_option("--update-dir", updateDir, "the update folder (default: the current folder)");
    app.add_option("--target-dir", targetDir, "the installation to update (default: the current folder)");
    app.add_flag("--verbose", verbose, "print the library's log (\"dime\") on standard error");
    app.add_option("COMMAND", commands, "the commands to run, in order (below)")
        ->required()
        ->check(CLI::IsMember(kCommandNames))
        ->option_text("...");
    app.footer(kCommands);
    if (int status = cli::Parse(app, argc, argv); status != cli::kRun) {
        return status;
    }
    if (verbose) {
        logToStandardError();
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Host host(asFolder(updateDir), asFolder(targetDir));
    int status = kDone;
    for (const std::string& command : commands) {
        status = std::max(status, host.Run(command));
        if (status == cli::kUsageError) {
            break;
        }
    }
    return status;
}
