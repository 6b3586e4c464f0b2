#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shellpane/CommandOutcome.h"

namespace shellpane {

// Runs commands at a device's command prompt ("name#" or "name>") over a terminal stream: it watches
// the output, sends the next command when the device shows its prompt and collects what each printed.
// A command that gets no prompt back within the time-out fails the run.
class CommandRunner {
public:
    using Clock = std::chrono::steady_clock;

    explicit CommandRunner(std::chrono::seconds limit) : timeout(limit) {}

    // Starts a run; the caller waits until no run is going (Running).
    void Start(std::vector<std::string> commands, Clock::time_point now);
    bool Running() const { return running; }
    // Reads what the device printed (always, also between runs, to know when it sits at its prompt).
    void Feed(std::string_view output);
    // The command line to send now ("...\r"), empty when none is due.
    std::string Next(Clock::time_point now);
    // Fails the running run, if any, with `why`.
    void Fail(const std::string& why);
    // The outcome of a run that has just ended; empty while one runs or none ended.
    std::optional<CommandOutcome> TakeOutcome(Clock::time_point now);

    // The name in `line` when it is a command prompt, else empty.
    static std::string PromptName(std::string_view line);

private:
    void finishCommand();

    std::chrono::seconds timeout;
    std::string lastLine;
    std::vector<std::string> commands;
    std::size_t sent = 0; // commands sent in the running run
    bool waiting = false; // a command was sent and its prompt has not come back
    bool running = false;
    std::string collected; // output since the last command was sent
    Clock::time_point since;
    std::optional<CommandOutcome> outcome;
    CommandOutcome building;
};

} // namespace shellpane
