// Every program as a user starts it from a shell without a display: --help, --version, usage errors,
// missing folders, a port in use; and every helper program of the build's bin/ folder answers --help.
#include <gtest/gtest.h>

#include "testsupport/TempFolder.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ProgramCase {
    std::string program;           // built beside this test; "run" is the suite's entry script
    std::vector<std::string> args; // "{records}" is the sample record set, "{tmp}" a fresh temporary folder
    // The expected exit status, compared with Outcome::status.
    int status;
    std::vector<std::string> words; // each somewhere in standard output and standard error
    bool windows = false;           // runs on Qt's offscreen platform
};

const std::string kRunScript = SUITE_SOURCE_DIR "/run";
const std::string kRecords = SUITE_SOURCE_DIR "/samples/gateway/records.txt";
// The common part of the message; the rows put the program's name in front. It must be defined
// above kCases, whose initialiser copies it when the test program starts.
const std::string kNoDisplay = "needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; without one";

// Rows of one program stand together, because the version test below drops repeats by comparing
// neighbours. A word is searched for as plain text, so "\\r\\n" in the envelope row means the
// printed characters backslash, r, backslash, n.
const ProgramCase kCases[] = {
    {"parcelkeep-gateway", {"--help"}, 0, {"usage: parcelkeep-gateway", "--records", "--port"}},
    {"parcelkeep-gateway", {"--bogus"}, 2, {"not expected: --bogus", "--help for the usage"}},
    {"parcelkeep-gateway",
     {"--records", "{records}", "--port", "99999"},
     2,
     {"--port: 99999 is not a whole number from 1 to 65535"}},
    {"parcelkeep-gateway",
     {"--records", "{records}", "--port", "abc"},
     2,
     {"--port: abc is not a whole number"}},
    {"parcelkeep-gateway", {"--records", "{records}", "--port"}, 2, {"--port"}},
    {"parcelkeep-gateway", {"--records", "{tmp}/none.txt"}, 2, {"cannot read the record set", "none.txt"}},
    {"parcelkeep-fetch", {"--help"}, 0, {"usage: parcelkeep-fetch", "--fetch"}},
    {"parcelkeep-fetch", {}, 2, {"--port is required"}},
    {"parcelkeep-fetch",
     {"--port", "1", "--fetch", "abc"},
     2,
     {"--fetch: abc is not a whole number of 1 or more"}},
    {"parcelkeep-fetch", {"--port", "65536"}, 2, {"--port: 65536 is not a whole number from 1 to 65535"}},
    {"parcelkeep-fetch", {"--port", "1", "--bogus"}, 2, {"--bogus"}},
    {"parcelkeep-envelope", {"--help"}, 0, {"usage: parcelkeep-envelope"}},
    {"parcelkeep-envelope", {"--bogus"}, 2, {"--bogus"}},
    {"parcelkeep-envelope", {}, 0, {"envelope written", "(unchanged) two\\r\\nlines"}},
    {"patchwatch-host", {"--help"}, 0, {"usage: patchwatch-host", "check-new", "Exit status"}},
    {"patchwatch-host", {}, 2, {"COMMAND is required"}},
    {"patchwatch-host", {"--bogus", "check"}, 2, {"--bogus"}},
    {"patchwatch-host", {"frobnicate"}, 2, {"frobnicate not in"}},
    {"patchwatch-host",
     {"--update-dir", "{tmp}/missing", "check"},
     2,
     {"the update folder", "/missing/ does not exist"}},
    {"patchwatch-host", {"--update-dir", "{tmp}/missing", "apply"}, 2, {"/missing/ does not exist"}},
    {"patchwatch-host", {"--update-dir", "{tmp}/missing", "discard"}, 2, {"/missing/ does not exist"}},
    {"patchwatch-host", {"--update-dir", "{tmp}/missing", "uninstall"}, 2, {"/missing/ does not exist"}},
    {"patchwatch-host", {"--update-dir", "{tmp}", "check"}, 2, {"update_local.ini not found"}},
    {"patchwatch-host", {"--update-dir", "{tmp}", "tip"}, 2, {"patchwatch-host tip: " + kNoDisplay}},
    {"patchwatch-sign", {"--help"}, 0, {"usage: patchwatch-sign", "keygen", "sign", "verify"}},
    {"patchwatch-sign", {}, 2, {"A subcommand is required"}},
    {"patchwatch-sign", {"sign", "{tmp}/key"}, 2, {"TOOL is required"}},
    {"patchwatch-sign", {"verify", "{tmp}/key.pub", "{tmp}/tool", "--bogus"}, 2, {"--bogus"}},
    {"diffhound", {"--help"}, 0, {"usage: diffhound", "--run FOLDER"}},
    {"diffhound", {"--bogus"}, 2, {"--bogus"}},
    {"diffhound", {"--run"}, 2, {"--run"}},
    {"diffhound", {"--run", "{tmp}/missing"}, 2, {"the catalogue folder", "/missing does not exist"}},
    {"diffhound", {"--run", "{tmp}"}, 2, {"the catalogue folder", "holds no case"}},
    {"diffhound", {"--run", "{tmp}", "--format", "xml"}, 2, {"--format", "xml"}},
    {"diffhound", {"--run", "{tmp}", "--shard", "4/3"}, 2, {"--shard", "4/3 is not a shard K/N"}},
    {"diffhound", {"--shard", "1/2"}, 2, {"--shard requires --run"}},
    {"diffhound", {"--merge", "{tmp}/out.json"}, 2, {"--merge"}},
    {"diffhound", {"{tmp}"}, 2, {"diffhound: " + kNoDisplay + ", run diffhound --run FOLDER"}},
    {"iconwright", {"--help"}, 0, {"usage: iconwright", "--screenshot"}},
    {"iconwright", {"--bogus"}, 2, {"--bogus"}},
    {"iconwright", {"--screenshot"}, 2, {"--screenshot"}},
    {"iconwright", {}, 2, {"iconwright: " + kNoDisplay}},
    {"iconwright", {"--screenshot", "{tmp}/main.png"}, 0, {"screenshot written to"}, true},
    {"iconwright",
     {"--screenshot", "{tmp}/main.png", "--library", "{tmp}/missing"},
     1,
     {"iconwright: Failed to load the symbol library.", "/missing/"},
     true},
    {"iconwright",
     {"--screenshot", "{tmp}/no/such/main.png"},
     1,
     {"iconwright: cannot write", "/no/such/main.png"},
     true},
    {"iconwright", {"--export", "1", "--state", "up", "--out", "{tmp}/one.svg"}, 0, {"picture written to"}},
    {"iconwright",
     {"--export", "999", "--state", "up", "--out", "{tmp}/one.svg"},
     1,
     {"no symbol with id 999"}},
    {"iconwright", {"--export", "1", "--state", "asleep", "--out", "{tmp}/one.png"}, 1, {"unknown state"}},
    {"iconwright", {"--export", "1", "--out", "{tmp}/one.png"}, 2, {"--export requires --state"}},
    {"iconwright", {"--export-all", "{tmp}/all", "--size", "64"}, 0, {"pictures written to"}},
    {"iconwright", {"--export-all", "{tmp}/all", "--size", "8"}, 2, {"--size: 8 is not a whole number"}},
    {"termbench", {"--help"}, 0, {"usage: termbench"}},
    {"termbench", {"--bogus"}, 2, {"--bogus"}},
    {"termbench", {}, 2, {"termbench: " + kNoDisplay}},
    {"termbench-lab", {"--help"}, 0, {"usage: termbench-lab", "config book keys"}},
    {"termbench-lab", {}, 2, {"termbench-lab: config is required"}},
    {"termbench-lab", {"{tmp}/none.ini", "{tmp}/book.ini", "{tmp}/keys"}, 1, {"cannot be read"}},
    {"run", {"frobnicate"}, 2, {"./run: unknown command \"frobnicate\"", "usage: ./run <command>"}},
    {"run", {"termbench"}, 2, {"./run termbench: " + kNoDisplay}},
};

struct Outcome {
    // Stays -1 when the command could not be started or its shell did not exit normally, so it
    // matches no row of the table.
    int status = -1;
    std::string output;
};

std::filesystem::path binFolder() {
    // The link names this test's own executable, so the folder is found whatever the working
    // directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string quoted(const std::string& text) {
    // Single quotes keep the shell from expanding spaces, dollar signs and braces. The text must
    // hold no single quote itself, as that would end the quoting.
    return "'" + text + "'";
}

// Runs a shell command with standard error joined to the output and no standard input.
Outcome runCommand(const std::string& command) {
    Outcome outcome;
    // The redirections are appended to the end, so in a "cd folder && program" command they bind
    // to the program.
    std::FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    // Reads until the command closes its output, and before pclose() waits for it; a command with
    // more output than the pipe holds would otherwise never finish.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    // The status is that of the shell, which passes on the exit status of its last command.
    // WEXITSTATUS() has a meaning just after a normal exit, hence the check.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

using testsupport::TempFolder;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Each search starts again at the front, so to must not contain from, or the loop would not
    // end. With "/x" for "{tmp}", "{tmp}/missing" becomes "/x/missing".
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

// Runs the program built beside this test with no display in its environment (offscreen when it needs
// windows) and its settings in the temporary folder; standard error joins the output. A program that
// still runs after a minute is stopped (status 124).
Outcome run(const ProgramCase& c, const std::string& tmp) {
    // The variables are removed so that a desktop session running the tests cannot change the
    // result, and the settings folder keeps the user's own settings out.
    std::string command = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" +
                          quoted(tmp + "/settings") + " ";
    if (c.windows)
        command += "QT_QPA_PLATFORM=offscreen ";
    // The entry script lies in the source folder, while the others are taken from the build's own.
    command += quoted(c.program == "run" ? kRunScript : (binFolder() / c.program).string());
    for (const std::string& arg : c.args)
        command += " " + quoted(replaced(replaced(arg, "{records}", kRecords), "{tmp}", tmp));
    return runCommand(command);
}

// Names the case in test output, e.g. "diffhound --run {tmp}".
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.program;
    // GoogleTest finds PrintTo() through the namespace of ProgramCase, so the two have to stay in
    // the same one. Arguments are printed with their placeholders, which keeps the text the same
    // from run to run.
    for (const std::string& arg : c.args)
        *out << ' ' << arg;
}

class ProgramsTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramsTest, ExitsWithItsStatusAndSaysSo) {
    const ProgramCase& c = GetParam();
    // Programs can be left out of a build, and their rows are then skipped, not failed. The entry
    // script is exempt, as it is not in the bin folder.
    if (c.program != "run" && !std::filesystem::exists(binFolder() / c.program))
        GTEST_SKIP() << c.program << " is not part of this build";
    TempFolder tmp;
    std::string folder = tmp.Path();
    folder.pop_back();
    const Outcome outcome = run(c, folder);
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    // The words are looked for one by one, so their order and what stands between them are left
    // open.
    for (const std::string& word : c.words)
        EXPECT_NE(outcome.output.find(word), std::string::npos) << word << "\nin:\n" << outcome.output;
}

std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    // The index keeps names apart, as many rows share a program: the first row becomes
    // "0_parcelkeep_gateway".
    std::string name = std::to_string(info.index) + "_" + info.param.program;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// The prefix makes this suite CommandLines/ProgramsTest, which keeps it apart from the plain
// ProgramsTest tests below.
INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramsTest, ::testing::ValuesIn(kCases), caseName);

// Each program of the table prints the suite's one version.
TEST(ProgramsTest, EveryProgramPrintsTheSuitesVersion) {
    std::vector<std::string> programs;
    for (const ProgramCase& c : kCases)
        if (c.program != "run" && (programs.empty() || programs.back() != c.program))
            programs.push_back(c.program);
    for (const std::string& program : programs) {
        if (!std::filesystem::exists(binFolder() / program))
            continue;
        const Outcome outcome = runCommand(quoted((binFolder() / program).string()) + " --version");
        EXPECT_EQ(outcome.status, 0) << program;
        // Compares the whole output, with standard error in it, so a stray warning before or after
        // the version line fails too.
        EXPECT_EQ(outcome.output, program + " (Zentrilo suite) " SUITE_VERSION "\n");
    }
}

// Every program of bin/ (the helpers, tests and benchmarks too) answers --help with 0 and takes it for
// no file name: the folder it runs in stays empty.
TEST(ProgramsTest, EveryProgramOfTheBuildAnswersHelp) {
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(binFolder())) {
        // Leaves out subfolders and data files. This test's own program is among the entries, and
        // GoogleTest answers --help with its usage without running tests, so it does not start
        // itself over and over.
        if (!entry.is_regular_file() || access(entry.path().c_str(), X_OK) != 0)
            continue;
        // Fresh for each program, so a file left behind is put down to the program that wrote it.
        TempFolder cwd;
        const Outcome outcome = runCommand("cd " + quoted(cwd.Path()) + " && env -u DISPLAY -u " +
                                           "WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen " +
                                           quoted(entry.path().string()) + " --help");
        EXPECT_EQ(outcome.status, 0) << entry.path() << "\n" << outcome.output;
        EXPECT_TRUE(std::filesystem::is_empty(cwd.Path())) << entry.path() << " wrote into its folder";
        ++programs;
    }
    // Keeps the test from passing on an empty or nearly empty folder: at least nine programs must
    // have been run.
    EXPECT_GT(programs, 8);
}

// A gateway started in the background; stopped with the object.
class BackgroundGateway {
public:
    explicit BackgroundGateway(const std::string& arguments) {
        // The shell prints its process id and then becomes the gateway, so that it can be stopped.
        pipe = popen(("echo $$; exec " + quoted((binFolder() / "parcelkeep-gateway").string()) + " " +
                      arguments + " 2>&1")
                         .c_str(),
                     "r");
        char line[256];
        // exec keeps the shell's process id, so the number on the first line is the gateway's own
        // from then on.
        if (pipe && std::fgets(line, sizeof line, pipe))
            pid = std::atoi(line);
        // Waits until the gateway prints a line or ends. When the constructor returns, a port
        // above 0 therefore means that the gateway has announced itself as listening.
        if (pipe && std::fgets(line, sizeof line, pipe))
            firstLine = line;
        const std::string listening = "listening on 127.0.0.1:";
        if (firstLine.rfind(listening, 0) == 0)
            port = std::atoi(firstLine.c_str() + listening.size());
    }
    ~BackgroundGateway() {
        // The signal has to come first, because pclose() waits for the process to end and a
        // gateway would go on serving. The check matters too: kill() with 0 would signal this
        // test's whole process group.
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe)
            pclose(pipe);
    }
    // A copy would signal the process and close the pipe a second time.
    BackgroundGateway(const BackgroundGateway&) = delete;
    BackgroundGateway& operator=(const BackgroundGateway&) = delete;

    int port = 0;
    std::string firstLine;

private:
    std::FILE* pipe = nullptr;
    int pid = 0;
};

TEST(ProgramsTest, ASecondGatewayOnAPortInUseSaysSoAndEndsWithOne) {
    if (!std::filesystem::exists(binFolder() / "parcelkeep-gateway"))
        GTEST_SKIP() << "parcelkeep-gateway is not part of this build";
    // Started without --port, so the port to collide with is read from its first line instead of
    // being fixed here.
    BackgroundGateway first("--records " + quoted(kRecords));
    ASSERT_GT(first.port, 0) << first.firstLine;
    const Outcome second = runCommand(quoted((binFolder() / "parcelkeep-gateway").string()) + " --records " +
                                      quoted(kRecords) + " --port " + std::to_string(first.port));
    // A port in use ends with 1, unlike the malformed port numbers in the table, which end with 2.
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_EQ(second.output, "parcelkeep-gateway: cannot listen on 127.0.0.1:" + std::to_string(first.port) +
                                 ": address already in use\n");
}

struct FetchCase {
    std::vector<std::string> args; // "{port}" is the running gateway's, "{closed}" one nobody listens on
    int status;
    std::string words;
};

TEST(ProgramsTest, FetchNamesTheMeaningOfEachStatus) {
    if (!std::filesystem::exists(binFolder() / "parcelkeep-fetch"))
        GTEST_SKIP() << "parcelkeep-fetch is not part of this build";
    // Gets a port that nobody listens on by starting a gateway, noting its port and stopping it.
    // The inner block matters: the destructor waits for the process to end before the next gateway
    // starts.
    int closedPort = 0;
    {
        BackgroundGateway stopped("--records " + quoted(kRecords));
        closedPort = stopped.port;
    }
    BackgroundGateway gateway("--records " + quoted(kRecords));
    ASSERT_GT(gateway.port, 0) << gateway.firstLine;
    // The last text breaks off after the colon, as the cause that follows is left open. The second
    // one ends with a line break, so nothing may follow the message on its line.
    const FetchCase cases[] = {
        {{"--port", "{port}", "--query", "type=router"}, 0, "EndDownload: status 0 (success), task dropped"},
        {{"--port", "{port}", "--query", "junk"},
         1,
         "QueryCount failed: status -256 (The request format is incorrect.)\n"},
        {{"--port", "{closed}"},
         1,
         "QueryCount failed: status -248 (the exchange with the gateway failed): "},
    };
    TempFolder cwd;
    // The settings file is written into the folder that the programs below are started from. The
    // doubled backslashes reach the shell's printf as \r\n, which turns them into CRLF line ends.
    ASSERT_TRUE(runCommand("cd " + quoted(cwd.Path()) +
                           " && printf '[InternetOption]\\r\\nMode=0\\r\\n' >Sketchery.ini")
                    .status == 0);
    for (const FetchCase& c : cases) {
        std::string command =
            "cd " + quoted(cwd.Path()) + " && " + quoted((binFolder() / "parcelkeep-fetch").string());
        for (const std::string& arg : c.args)
            command += " " + quoted(replaced(replaced(arg, "{port}", std::to_string(gateway.port)),
                                             "{closed}", std::to_string(closedPort)));
        const Outcome outcome = runCommand(command);
        EXPECT_EQ(outcome.status, c.status) << command << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.words), std::string::npos) << c.words << "\nin:\n" << outcome.output;
    }
}

} // namespace
