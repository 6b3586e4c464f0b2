// Every program as a user starts it from a shell without a display: --help, usage errors, missing folders.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ProgramCase {
    std::string program;           // built beside this test; "run" is the suite's entry script
    std::vector<std::string> args; // "{records}" is the sample record set, "{tmp}" a fresh temporary folder
    int status;
    std::vector<std::string> words; // each somewhere in standard output and standard error
    bool windows = false;           // runs on Qt's offscreen platform
};

const std::string kRunScript = SUITE_SOURCE_DIR "/run";
const std::string kRecords = SUITE_SOURCE_DIR "/samples/gateway/records.txt";
const std::string kNoDisplay = "needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; without one";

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
    int status = -1;
    std::string output;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

// Runs the program built beside this test with no display in its environment (offscreen when it needs
// windows) and its settings in the temporary folder; standard error joins the output. A program that
// still runs after a minute is stopped (status 124).
Outcome run(const ProgramCase& c, const std::string& tmp) {
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string command =
        "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" + tmp +
        "/settings' ";
    if (c.windows)
        command += "QT_QPA_PLATFORM=offscreen ";
    command += "'" + (c.program == "run" ? kRunScript : (bin / c.program).string()) + "'";
    for (const std::string& arg : c.args)
        command += " '" + replaced(replaced(arg, "{records}", kRecords), "{tmp}", tmp) + "'";
    Outcome outcome;
    std::FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Names the case in test output, e.g. "diffhound --run {tmp}".
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.program;
    for (const std::string& arg : c.args)
        *out << ' ' << arg;
}

class ProgramsTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramsTest, ExitsWithItsStatusAndSaysSo) {
    const ProgramCase& c = GetParam();
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    if (c.program != "run" && !std::filesystem::exists(bin / c.program))
        GTEST_SKIP() << c.program << " is not part of this build";
    std::string pattern = (std::filesystem::temp_directory_path() / "programs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const Outcome outcome = run(c, pattern);
    std::filesystem::remove_all(pattern);
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    for (const std::string& word : c.words)
        EXPECT_NE(outcome.output.find(word), std::string::npos) << word << "\nin:\n" << outcome.output;
}

std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.program;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramsTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
