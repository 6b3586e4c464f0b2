/*
 * Tests the building blocks of a session with text fed in by hand, so neither a connection nor a
 * real wait is needed. The codec answers Telnet options and hands back the plain data, the login
 * helper answers prompts, the runner sends commands one at a time, and the endpoint parser splits
 * host and port. Several inputs are cut in mid-word or mid-sequence, since data from a connection
 * may arrive in pieces of any size.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CommandRunner.h"
#include "Endpoint.h"
#include "TelnetCodec.h"
#include "TelnetLogin.h"

namespace shellpane {
namespace {

// Builds a string from byte values, so that zeros, which would end a C string literal, and values
// above 127 can be used.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values)
        out += char(value);
    return out;
}

TEST(TelnetCodecTest, NegotiatesEachOptionOnceAndKeepsTheData) {
    TelnetCodec codec;
    std::string replies;
    // WILL ECHO, WILL SGA, DO NAWS, DO TTYPE, DO 39 (refused), data with a doubled IAC, WILL ECHO again.
    std::string data =
        codec.Receive(bytes({255, 251, 1, 255, 251, 3, 255, 253, 31, 255, 253, 24, 255, 253, 39}) + "ab" +
                          bytes({255, 255}) + "c" + bytes({255, 251, 1}),
                      replies);
    EXPECT_EQ(data, "ab" + bytes({255}) + "c");
    // The replies are DO 1, DO 3, WILL 31 followed at once by the size 80 by 24, WILL 24 and WONT
    // 39. The second WILL ECHO adds nothing, which keeps two ends from answering each other
    // endlessly.
    EXPECT_EQ(replies, bytes({255, 253, 1, 255, 253, 3,   255, 251, 31, 255, 250, 31,
                              0,   80,  0, 24,  255, 240, 255, 251, 24, 255, 252, 39}));
    replies.clear();
    codec.Receive(bytes({255, 250, 24, 1, 255, 240}), replies);
    EXPECT_EQ(replies, bytes({255, 250, 24, 0}) + "XTERM" + bytes({255, 240}));
    // Each dimension takes two bytes, high byte first: 300 = 1 * 256 + 44.
    EXPECT_EQ(codec.WindowSize(300, 50), bytes({255, 250, 31, 1, 44, 0, 50, 255, 240}));
    EXPECT_EQ(TelnetCodec::Encode("a\r" + bytes({255})), "a\r" + bytes({0, 255, 255}));
}

TEST(TelnetDecoderTest, ReportsCommandsAcrossCallsAndCutsLongSubnegotiations) {
    TelnetDecoder decoder;
    std::vector<std::pair<int, int>> options;
    std::vector<std::string> subs;
    auto onOption = [&](unsigned char verb, unsigned char option) { options.emplace_back(verb, option); };
    auto onSub = [&](std::string_view body) { subs.emplace_back(body); };
    // WONT ECHO, a NOP, DO NAWS split between two calls, NAWS 256x255 (doubled IAC) split inside.
    EXPECT_EQ(decoder.Decode("a" + bytes({255, 252, 1, 255, 241}) + "b" + bytes({255, 253}), onOption, onSub),
              "ab");
    // The leading 31 is the option of the DO left open by the call before.
    EXPECT_EQ(decoder.Decode(bytes({31, 255, 250, 31, 1, 0, 0}), onOption, onSub), "");
    EXPECT_EQ(decoder.Decode(bytes({255, 255, 255, 240}) + "c", onOption, onSub), "c");
    EXPECT_EQ(options, (std::vector<std::pair<int, int>>{{252, 1}, {253, 31}}));
    // The body starts with the option number and holds 255 once, although it was sent doubled.
    EXPECT_EQ(subs, std::vector<std::string>{bytes({31, 1, 0, 0, 255})});
    subs.clear();
    std::string longBody(300, 'x');
    // The overlong body is cut at the limit, yet reading goes on to its end mark, so only d is
    // left as data.
    EXPECT_EQ(decoder.Decode(bytes({255, 250}) + longBody + bytes({255, 240}) + "d", nullptr, onSub), "d");
    EXPECT_EQ(subs, std::vector<std::string>{longBody.substr(0, TelnetDecoder::kSubnegotiationLimit)});
}

TEST(TelnetLoginTest, AnswersThePromptsOnceAndSeesARefusal) {
    TelnetLogin login({"labtest", "secret"});
    // The prompt arrives in two pieces; half of it must not be answered.
    EXPECT_EQ(login.Answer("\r\nUser Access Verification\r\n\r\nUser"), "");
    EXPECT_EQ(login.Answer("name: "), "labtest\r");
    EXPECT_EQ(login.Answer("labtest\r\nPassword: "), "secret\r");
    EXPECT_EQ(login.Answer("\r\n% Login invalid\r\n\r\nUsername: "), "");
    EXPECT_TRUE(login.Refused());

    TelnetLogin accepted({"labtest", "secret"});
    accepted.Answer("Username:");
    accepted.Answer("Password:");
    EXPECT_EQ(accepted.Answer("\r\nr1#"), "");
    EXPECT_EQ(accepted.Answer("show password:"), "") << "nothing is answered after the login";
    EXPECT_FALSE(accepted.Refused());
}

TEST(CommandRunnerTest, SendsEachCommandAtThePromptAndCollectsItsOutput) {
    CommandRunner runner(std::chrono::seconds(5));
    auto now = CommandRunner::Clock::now();
    runner.Start({"show a", "show b"}, now);
    EXPECT_EQ(runner.Next(now), "") << "nothing before the prompt";
    runner.Feed("banner\r\nr1");
    runner.Feed("#");
    EXPECT_EQ(runner.Next(now), "show a\r");
    // The echoed command and the closing prompt are left out of the output, and line ends become
    // plain newlines.
    runner.Feed("show a\r\nline 1\r\nline 2\r\nr1#");
    EXPECT_EQ(runner.Next(now), "show b\r");
    runner.Feed("show b\r\n");
    EXPECT_FALSE(runner.TakeOutcome(now));
    runner.Feed("r1#");
    std::optional<CommandOutcome> outcome = runner.TakeOutcome(now);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->router, "r1");
    // A command without output still gets an empty entry, so outputs stay aligned with commands.
    EXPECT_EQ(outcome->outputs, (std::vector<std::string>{"line 1\nline 2\n", ""}));

    runner.Start({"show c"}, now);
    runner.Next(now);
    // The time is passed in, so the five-second limit is exceeded without waiting.
    std::optional<CommandOutcome> late = runner.TakeOutcome(now + std::chrono::seconds(6));
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->ok);
    EXPECT_EQ(late->error, "No answer to \"show c\" within 5 s.");
}

TEST(CommandRunnerTest, PromptsAreNamesEndingInHashOrAngle) {
    // A name is needed before the mark, a mode in parentheses is left out, and a space may follow
    // the mark but other text may not.
    const std::pair<const char*, const char*> cases[] = {
        {"r1#", "r1"},         {"R5> ", "R5"},    {"core-sw.lab#", "core-sw.lab"},
        {"r1(config)#", "r1"}, {"Password:", ""}, {"# comment", ""},
        {"r1# show", ""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(CommandRunner::PromptName(line), name) << line;
}

TEST(EndpointTest, ReadsHostAndPort) {
    EXPECT_EQ(Endpoint::Parse("127.0.0.5", 22)->Text(), "127.0.0.5:22");
    EXPECT_EQ(Endpoint::Parse("127.0.0.5:2201", 22)->Text(), "127.0.0.5:2201");
    // Ports run from 1 to 65535; an empty host or port, or a trailing letter, also makes the text
    // invalid.
    for (const char* bad : {"", ":22", "127.0.0.5:", "127.0.0.5:0", "127.0.0.5:65536", "127.0.0.5:2x"})
        EXPECT_FALSE(Endpoint::Parse(bad, 22)) << bad;
}

} // namespace
} // namespace shellpane
