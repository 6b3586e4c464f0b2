/*
 * Drives a list of commands over a stream by recognising the prompt. The caller passes all output
 * to Feed, sends what Next returns and polls TakeOutcome, which also checks the time-out. Next
 * sends only at a prompt and sets waiting; Feed then collects until the prompt returns and
 * finishCommand stores the answer.
 */
#include "CommandRunner.h"

#include <regex>
#include <utility>

namespace shellpane {
namespace {

// More output than this for one command is not an answer we can use.
constexpr std::size_t kOutputLimit = 1 << 20;

std::string withoutReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The text after the last line break.
std::string_view lastLineOf(std::string_view text) {
    std::size_t end = text.find_last_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(end + 1);
}

} // namespace

std::string CommandRunner::PromptName(std::string_view line) {
    // The name may be followed by a mode in brackets, which is left out of the result:
    // "r1(config-if)#" gives "r1".
    static const std::regex prompt(R"(^([A-Za-z0-9][A-Za-z0-9._/-]*)(\([a-z-]+\))?[>#] ?$)");
    std::cmatch match;
    if (!std::regex_match(line.begin(), line.end(), match, prompt))
        return {};
    return match[1].str();
}

// Keeps lastLine, so a device already sitting at its prompt gets the first command at the next
// call of Next.
void CommandRunner::Start(std::vector<std::string> commandsArg, Clock::time_point now) {
    commands = std::move(commandsArg);
    building = CommandOutcome{};
    sent = 0;
    waiting = false;
    running = true;
    since = now;
}

void CommandRunner::Feed(std::string_view output) {
    // A prompt may arrive in pieces: "rou" and then "ter1#" join to "router1#".
    std::size_t lineBreak = output.find_last_of("\r\n");
    if (lineBreak == std::string_view::npos)
        lastLine += output;
    else
        lastLine = output.substr(lineBreak + 1);
    if (!running || !waiting)
        return;
    collected += output;
    if (collected.size() > kOutputLimit) {
        Fail("The answer to \"" + commands[sent - 1] + "\" is longer than " + std::to_string(kOutputLimit) +
             " bytes.");
        return;
    }
    // The line break shows that the echoed command line has ended, so the old prompt still in
    // lastLine is not taken for the answer's end.
    if (!PromptName(lastLine).empty() && collected.find('\n') != std::string::npos)
        finishCommand();
}

void CommandRunner::finishCommand() {
    std::string_view text = collected;
    // Cuts the echo and the closing prompt: "show clock\r\n12:00\r\nr1#" leaves "12:00\n".
    std::size_t start = text.find('\n') + 1;
    std::size_t end = text.size() - lastLineOf(text).size();
    building.outputs.push_back(withoutReturns(std::string(text.substr(start, end - start))));
    building.router = PromptName(lastLine);
    waiting = false;
    if (sent == commands.size()) {
        building.ok = true;
        outcome = std::move(building);
        running = false;
    }
}

std::string CommandRunner::Next(Clock::time_point now) {
    if (!running || waiting || PromptName(lastLine).empty() || sent >= commands.size())
        return {};
    collected.clear();
    waiting = true;
    since = now;
    // From here on commands[sent - 1] is the command being waited for, as the error texts expect.
    return commands[sent++] + "\r";
}

void CommandRunner::Fail(const std::string& why) {
    if (!running)
        return;
    running = false;
    // Keeps the answers gathered before the failure.
    outcome = CommandOutcome{false, why, building.router, building.outputs};
}

std::optional<CommandOutcome> CommandRunner::TakeOutcome(Clock::time_point now) {
    if (running && now - since > timeout) {
        Fail(waiting
                 ? "No answer to \"" + commands[sent - 1] + "\" within " + std::to_string(timeout.count()) +
                       " s."
                 : "The device showed no command prompt within " + std::to_string(timeout.count()) + " s.");
    }
    return std::exchange(outcome, std::nullopt);
}

} // namespace shellpane
