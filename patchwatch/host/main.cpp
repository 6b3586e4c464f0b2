// patchwatch-host: runs Patchwatch the way the suite's main program does, for a user or an installer
// script. It sets the update and target folders, checks for service packs in the background (printing
// the notes or the reason) or blocking with the tip dialog, and applies, discards or uninstalls them.
#include <patchwatch/ZTChkUpdFacade.h>

#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <profile/Profile.h>
#include <ui/WinApp.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] = R"(usage: patchwatch-host [--update-dir DIR] [--target-dir DIR] [--verbose] COMMAND...

Keeps an installation up to date from its update server, named by update_local.ini in the update folder
([LOCAL] www_server=host[:port], www_root, version). The commands run in the order given:

  check       check in the background and wait for it: prints the release notes of the packs that were
              downloaded and unpacked, or why there are none
  check-new   the same, but silent when nothing is new (the host's start-up check)
  tip         check on this thread and show the update tip dialog (needs a display);
              "Install Now" applies the packs at once, "Ignore Update" discards them
  apply       copy the waiting packs into the target folder and print what was created; a pack's
              tiny_tool.exe runs there when it is signed by conf/trusted_publisher.pub of the target
  discard     throw the waiting packs away, so that the next check offers them again
  uninstall   remove the files and folders that the updates created
  start-exe   print the name of the program to start after an update

Options:
  --update-dir DIR   the update folder (default: the current folder)
  --target-dir DIR   the installation to update (default: the current folder)
  --verbose          print the library's log ("dime") on standard error

Exit status: 0 when every command succeeded, 1 when one failed, 2 for a usage error.
)";

// The folder as an absolute path ending in "/", so that it keeps its meaning when apply changes folder.
std::string asFolder(const std::string& dir) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal().string();
    if (ec) {
        path = dir;
    }
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

// Prints what a background check reports; called on the checker's thread.
class PrintingListener : public IZTChkUpdNotifier {
public:
    void OnNewPacketArrive(const std::string& notes) override {
        std::lock_guard lock(mutex);
        std::printf("new service packs arrived; their notes:\n%s", printable(notes).c_str());
    }
    void NoNewPacket(int reason) override {
        std::lock_guard lock(mutex);
        std::printf("no new service packs (reason %d: %s)\n", reason,
                    reason == 1 ? "nothing to fetch: packs waiting, server unreachable or nothing new"
                                : "the download or the unpacking failed");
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

int waitingPacks(const std::string& updateDir) {
    return profile::GetProfileInt(updateDir + "update_local.ini", "UNZIP_DIRS", "Count", 0);
}

class Host {
public:
    Host(std::string update, std::string target)
        : updateDir(std::move(update)), targetDir(std::move(target)) {
        facade.SetUpdateDir(updateDir);
        facade.SetTargetDir(targetDir);
    }

    bool Run(const std::string& command) {
        if (command == "check" || command == "check-new") {
            return check(command == "check");
        }
        if (command == "tip") {
            return tip();
        }
        if (command == "apply") {
            return apply();
        }
        if (command == "discard") {
            int count = waitingPacks(updateDir);
            facade.DeletePatch();
            std::printf("discarded %d waiting pack(s); the next check offers them again\n", count);
            return true;
        }
        if (command == "uninstall") {
            if (!facade.Uninstall()) {
                std::printf("nothing to uninstall: %suninstall_list.txt cannot be read\n", updateDir.c_str());
                return false;
            }
            std::printf("uninstalled what the updates created\n");
            return true;
        }
        if (command == "start-exe") {
            std::printf("%s\n", facade.GetStartExe());
            return true;
        }
        std::fprintf(stderr, "patchwatch-host: unknown command %s\n\n%s", command.c_str(), kUsage);
        std::exit(2);
    }

private:
    bool check(bool reportNothing) {
        PrintingListener listener;
        std::printf("checking %s for service packs...\n", updateDir.c_str());
        if (!facade.CheckByThread(&listener, reportNothing)) {
            std::printf("the background check could not start\n");
            return false;
        }
        facade.Close();
        return true;
    }

    bool tip() {
        ui::EnsureQApplication();
        tagDealCode code = DEAL_LATER;
        if (!facade.CheckByBlock(code)) {
            std::printf("no new service packs\n");
            return true;
        }
        std::printf("chosen: %s\n",
                    code == DEAL_INSTALL_NOW ? "Install Now" : "Install Later or Ignore Update");
        return code != DEAL_INSTALL_NOW || apply();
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
        std::printf("start afterwards: %s\n", facade.GetStartExe());
        return true;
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
    std::string updateDir = asFolder(".");
    std::string targetDir = asFolder(".");
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--update-dir" || arg == "--target-dir") {
            if (i + 1 == argc) {
                std::fprintf(stderr, "patchwatch-host: %s needs a folder\n\n%s", arg.c_str(), kUsage);
                return 2;
            }
            (arg == "--update-dir" ? updateDir : targetDir) = asFolder(argv[++i]);
        } else if (arg == "--verbose") {
            logToStandardError();
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "patchwatch-host: unknown option %s\n\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            commands.push_back(arg);
        }
    }
    if (commands.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Host host(updateDir, targetDir);
    bool ok = true;
    for (const std::string& command : commands) {
        ok = host.Run(command) && ok;
    }
    return ok ? 0 : 1;
}
