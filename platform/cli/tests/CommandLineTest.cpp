/*
 * Checks the command-line parser through in-memory streams and the stop signal with a real
 * SIGTERM. The helper parse builds a new CLI::App on each call and returns the status with both
 * output texts, so cases share no parser state. The signal test leaves SIGINT and SIGTERM blocked
 * in the thread that runs it.
 */
#include "cli/CommandLine.h"
#include "cli/StopSignal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Parses `args` for a program "demo" with a port, a count and a required name (given first unless `unnamed`).
Outcome parse(std::vector<const char*> args, int* port = nullptr, bool unnamed = false) {
    CLI::App app("A demo program.", "demo");
    int p = 0, count = 4;
    std::string name;
    app.add_option("--port", p, "the port")->check(cli::kPortRange);
    app.add_option("--count", count, "how many");
    app.add_option("--name", name, "a name")->required();
    // Without this, each case that is not about the name would fail on the missing --name instead
    // of on its own argument.
    if (!unnamed)
        args.insert(args.begin(), {"--name", "n"});
    // Stands in for argv[0], which the parser skips as the program's name.
    args.insert(args.begin(), "demo");
    std::ostringstream out, err;
    int status = cli::Parse(app, static_cast<int>(args.size()), args.data(), out, err);
    if (port)
        *port = p;
    return {status, out.str(), err.str()};
}

TEST(CommandLineTest, HelpPrintsTheUsageAndEndsWithZero) {
    Outcome help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(help.out.rfind("usage: demo [OPTIONS]\n\nA demo program.\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--port"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST(CommandLineTest, VersionPrintsTheSuitesVersionAndEndsWithZero) {
    Outcome version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("demo (Zentrilo suite) ") + cli::SuiteVersion() + "\n");
    EXPECT_STREQ(cli::SuiteVersion(), SUITE_PROJECT_VERSION);
    EXPECT_NE(parse({"--help"}).out.find("--version"), std::string::npos);
}

TEST(CommandLineTest, AcceptedValuesGoOn) {
    int port = 0;
    // Both ends of the port range are accepted, one with the value as a separate argument and one
    // joined by an equals sign.
    EXPECT_EQ(parse({"--port", "65535"}, &port).status, cli::kRun);
    EXPECT_EQ(port, 65535);
    EXPECT_EQ(parse({"--port=1"}, &port).status, cli::kRun);
    EXPECT_EQ(port, 1);
}

struct BadCase {
    std::vector<const char*> args;
    const char* named; // what the error must name
};

TEST(CommandLineTest, UsageErrorsNameTheOptionAndEndWithTwo) {
    // 0 and 99999 fall just below and well above the port range, abc is no number, x fails the
    // conversion to int as --count has no validator, and the last two are a missing value and an
    // unexpected positional.
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},      {{"--port", "0"}, "--port"},   {{"--port", "99999"}, "--port"},
        {{"--port", "abc"}, "--port"}, {{"--count", "x"}, "--count"}, {{"--port"}, "--port"},
        {{"stray"}, "stray"},
    };
    for (const BadCase& c : cases) {
        Outcome bad = parse(c.args);
        EXPECT_EQ(bad.status, cli::kUsageError) << c.named;
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind("demo: ", 0), 0u) << bad.err;
        EXPECT_NE(bad.err.find(c.named), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find("Run demo --help for the usage."), std::string::npos) << bad.err;
    }
}

TEST(CommandLineTest, AnUnknownArgumentIsNamedBeforeAMissingRequiredOne) {
    // Two mistakes at once: --name is left out and --bogus is unknown.
    EXPECT_NE(parse({"--bogus"}, nullptr, true).err.find("not expected: --bogus"), std::string::npos);
    Outcome missing = parse({}, nullptr, true);
    EXPECT_EQ(missing.status, cli::kUsageError);
    EXPECT_NE(missing.err.find("--name is required"), std::string::npos) << missing.err;
}

} // namespace

namespace {

// A stop signal runs the stop on the waiting thread, not in a handler.
TEST(StopSignalTest, SigtermRunsTheStopOnceOnItsOwnThread) {
    std::promise<std::thread::id> stopped;
    cli::RunOnStopSignal([&stopped] { stopped.set_value(std::this_thread::get_id()); });
    // The call above has blocked SIGTERM in this thread, so the signal can wait for sigwait even
    // if the new thread has not reached it yet.
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    // The promise keeps its value, so the future may be taken after the stop has already run.
    auto ran = stopped.get_future();
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id());
}

} // namespace
