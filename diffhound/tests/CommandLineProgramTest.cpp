// `diffhound --run` as a user runs it, in a child process: its progress line on a terminal, and SIGINT, which
// stops it after the case being written.
#include "support/CaseFiles.h"
#include "topomason/RoutingTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The chains must be long enough that flooding all cases outlasts the wait for the signal in the
// test below, which expects at least one case to be left undone.
constexpr int kRouters = 150;
constexpr int kCases = 8;

// A chain of OSPF routers R1 - R2 - ... whose live tables are empty, so that every simulated route differs.
void writeChainCase(const TempFolder& dir, const std::string& casePath) {
    for (int i = 1; i <= kRouters; ++i) {
        std::string config = "hostname R" + std::to_string(i) + "\n";
        config += "interface Lo0\n ip address 10.2." + std::to_string(i / 256) + "." +
                  std::to_string(i % 256) + " 255.255.255.255\n";
        // The two ends of the chain have one neighbour: R1 gets no Gi0/0 and the last router no
        // Gi0/1.
        if (i > 1)
            config += "interface Gi0/0\n ip address 10.1." + std::to_string(i - 1) + ".2 255.255.255.0\n";
        if (i < kRouters)
            config += "interface Gi0/1\n ip address 10.1." + std::to_string(i) + ".1 255.255.255.0\n";
        config += "router ospf 1\n network 10.0.0.0 0.255.255.255 area 0\n";
        dir.Write(casePath + "/ConfigFile/r" + std::to_string(i) + ".cfg", config);
        dir.Write(casePath + "/RoutingTable/R" + std::to_string(i) + "$live.txt", tableFile({}));
    }
}

// In a child process: becomes diffhound with `args`, its standard output into outFile.
[[noreturn]] void execDiffhound(const std::vector<std::string>& args, const std::string& outFile) {
    const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    // execv takes pointers to non-const characters but does not change them. They point into args,
    // which lives until the process image is replaced.
    std::vector<char*> argv{const_cast<char*>("diffhound")};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(SUITE_BINARY_DIR "/bin/diffhound", argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and the flushing of output
    // buffers that the child inherited from the test program; 127 is the shell's status for a
    // command not found.
    _exit(127);
}

// Starts diffhound with `args`, its standard output into outFile; returns the child's id.
pid_t startDiffhound(const std::vector<std::string>& args, const std::string& outFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        execDiffhound(args, outFile);
    }
    return pid;
}

// Runs diffhound with `args` and its standard error on a terminal (standard output into outFile); returns
// what the terminal showed and sets status to the exit status.
std::string runOnTerminal(const std::vector<std::string>& args, const std::string& outFile, int& status) {
    int terminal = -1;
    // forkpty puts the child's three standard streams on the new terminal. execDiffhound then
    // moves standard output to the file, so that only standard error is left to be shown here.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execDiffhound(args, outFile);
    }
    std::string shown;
    char buffer[4096];
    // Reading goes on until the child has closed its side. Linux then reports an error rather than
    // an end of file, and both end the loop.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<size_t>(n));
    close(terminal);
    // Waiting comes after reading, because a child that fills the terminal's buffer blocks until
    // somebody reads it.
    waitpid(pid, &status, 0);
    return shown;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(CommandLineProgramTest, SigintStopsAfterTheCaseBeingWrittenAndLeavesOnlyWholeFiles) {
    TempFolder dir;
    for (int c = 1; c <= kCases; ++c)
        writeChainCase(dir, "cat/G/c" + std::to_string(c));
    const pid_t child = startDiffhound({"--run", dir.File("cat")}, dir.File("out.txt"));
    ASSERT_GT(child, 0);
    // Interrupt once the first case's tables are in place.
    while (!std::filesystem::exists(dir.File("cat/G/c1/SimulationRoutingTable")))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have ended by itself: a process killed by the signal would not count as
    // exited. The status 130 is 128 plus 2, the number of SIGINT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);

    const std::string out = dir.Read("out.txt");
    // The search includes the line break before the text, so the closing line has to start a line
    // of its own.
    const size_t last = out.rfind("\nstopped after ");
    ASSERT_NE(last, std::string::npos) << out;
    int done = -1, all = 0, differ = -1, all2 = 0, notCompared = -1;
    // sscanf counts only the numbers it converted, so 5 does not prove that the text after the
    // last one matched. The check of the ending below covers that.
    ASSERT_EQ(std::sscanf(out.c_str() + last,
                          "\nstopped after %d of %d cases; %d of %d cases differ, %d not compared\n", &done,
                          &all, &differ, &all2, &notCompared),
              5)
        << out;
    EXPECT_TRUE(out.ends_with(" not compared\n"));
    EXPECT_EQ(all, kCases);
    EXPECT_LT(done, kCases);
    EXPECT_GE(done, 1);
    // Each finished case differs because its live tables are empty, and the cases passed over
    // count as not compared. The two numbers together must make up all the cases.
    EXPECT_EQ(differ, done);
    EXPECT_EQ(notCompared, kCases - done);

    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.File("cat"))) {
        const std::string name = entry.path().filename().string();
        // Names of this kind mark unfinished work, so none may be left behind in the catalogue.
        EXPECT_FALSE(name.ends_with(".tmp~") || name == ".flood~") << entry.path();
    }
    for (int c = 1; c <= kCases; ++c) {
        const std::string casePath = "cat/G/c" + std::to_string(c);
        SCOPED_TRACE(casePath);
        const std::string summary = dir.Read(casePath + "/c" + std::to_string(c) + "Summary.txt");
        if (c <= done) {
            EXPECT_EQ(count(summary, " compare result as follows: \n"), static_cast<size_t>(kRouters));
            EXPECT_TRUE(summary.ends_with("\n\n"));
        } else {
            // This is what the helper's Read gives for a file that does not exist: a case that was
            // passed over has no summary.
            EXPECT_EQ(summary, "<missing>");
        }
        // A case that was not reached may have no folder of simulated tables. Where the folder
        // exists it must be complete, with one readable table that is not empty for each router.
        if (!std::filesystem::exists(dir.File(casePath + "/SimulationRoutingTable")))
            continue;
        size_t tables = 0;
        for (const auto& table :
             std::filesystem::directory_iterator(dir.File(casePath + "/SimulationRoutingTable"))) {
            RoutingTable read("R");
            EXPECT_TRUE(read.ReadRTData(table.path().string())) << table.path();
            EXPECT_GT(read.GetRTEntryCount(), 0u);
            ++tables;
        }
        EXPECT_EQ(tables, static_cast<size_t>(kRouters));
    }
    const std::string catalogueSummary = dir.Read("cat/SummaryResult.txt");
    EXPECT_NE(catalogueSummary.find("the run stopped before this case"), std::string::npos);
    // The cases not compared count as failing beside those that differ, so the total is that of
    // all cases wherever the run stopped. The 8 must follow kCases.
    EXPECT_TRUE(catalogueSummary.ends_with("Catalogue total has 8 compare fail files! ##########\n"));
}

TEST(CommandLineProgramTest, ProgressLineOnATerminalOnlyAndNotWithQuiet) {
    TempFolder dir;
    writeChainCase(dir, "cat/G/c1");
    writeTwoRouterCase(dir, "cat/G/c2");
    int status = 0;
    const std::string shown = runOnTerminal({"--run", dir.File("cat")}, dir.File("out.txt"), status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The carriage return starts the line afresh and the escape sequence clears what is left of a
    // longer earlier text. The elapsed time of 0:00 fits because this is the first state shown.
    EXPECT_NE(shown.find("\rflooding: 0 of 2 cases done, 0 routers flooded, 0:00 elapsed (G/c1)\x1b[K"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(" routers flooded, "), std::string::npos);
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown; // gone before the report
    EXPECT_EQ(dir.Read("out.txt").find('\r'), std::string::npos);

    // The terminal is the same as before, so only the option can be the reason for the silence.
    // The catalogue is simply run a second time, and the exit status is not looked at.
    EXPECT_EQ(runOnTerminal({"--run", dir.File("cat"), "--quiet"}, dir.File("out.txt"), status), "");
    EXPECT_EQ(dir.Read("out.txt"), "1 of 2 cases differ, 0 not compared\n");
}
