// The loopback devices of Termbench's sample configuration, for ./run termbench:
// termbench-lab <termbench.ini> <shellpane.ini> <key folder>; runs until it is ended (Ctrl+C, SIGTERM).
#include <cli/CommandLine.h>

#include <csignal>
#include <iostream>

#include "TermbenchLab.h"
#include "TestConfig.h"
#include "shellpane/ShellpaneSettings.h"

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Starts the loopback test devices that a Termbench test configuration and a Shellpane "
        "device book name, and keeps them running until it is ended.",
        "termbench-lab");
    std::string configPath, bookPath, keyFolder;
    commandLine.add_option("config", configPath, "the test configuration (termbench.ini)")->required();
    commandLine.add_option("book", bookPath, "the Shellpane settings with the device book (shellpane.ini)")
        ->required();
    commandLine.add_option("keys", keyFolder, "the folder that keeps the devices' host keys")->required();
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    TestConfig config;
    std::string error;
    if (!config.Load(configPath, error)) {
        std::cerr << "termbench-lab: " << error << "\n";
        return 1;
    }
    // The devices' threads inherit the blocked signals, so that sigwait below hears them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    TermbenchLab lab;
    if (!lab.Start(config, shellpane::ShellpaneSettings::Load(bookPath), keyFolder, error)) {
        std::cerr << "termbench-lab: " << error << "\n";
        return 1;
    }
    for (const std::string& line : lab.Describe())
        std::cout << "termbench-lab: " << line << "\n";
    std::cout.flush();
    int received = 0;
    sigwait(&ending, &received);
    return 0;
}
