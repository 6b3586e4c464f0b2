#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionEvent.h"
#include "SessionPlan.h"

namespace shellpane {

class CommandRunner;
class SessionShell;

// The connection of one session window, on a thread of its own: it connects along the plan, logs in,
// then moves bytes between the device and the window and runs command lists at the device's prompt.
// The window talks to it with the calls below and hears from it through events: `wake` is called (on
// the worker's thread) whenever events wait, and the window takes them on its own thread. Nothing here
// blocks the caller.
class SessionWorker {
public:
    struct Options {
        std::string knownHostsFile;
        int connectTimeoutSeconds = 10;
        int commandTimeoutSeconds = 10;
    };

    SessionWorker(SessionPlan plan, Options options);
    // Stops the worker (Stop).
    ~SessionWorker();

    // Asks the worker to end; it finishes on its own thread and never calls `wake` once this returns.
    void Stop();

    // Starts connecting with a terminal of `cols` x `rows`; once only.
    void Start(int cols, int rows, std::function<void()> wake);
    bool Started() const { return started; }
    const SessionPlan& Plan() const { return plan; }

    // Bytes typed in the window.
    void Type(std::string bytes);
    // The window's terminal size changed.
    void Resize(int cols, int rows);
    // Runs `commands` one after the other at the device's prompt; a CommandsDone event tells the outcome.
    void RunCommands(std::vector<std::string> commands);
    // The answer to a HostKey event.
    void AnswerHostKey(bool accept);

    // The events that arrived since the last call.
    std::vector<SessionEvent> TakeEvents();

    // Waits up to `limit` for every worker thread of the process to finish (application end).
    static void WaitForAll(std::chrono::milliseconds limit);

private:
    struct Shared;
    static void run(Shared& state, const SessionPlan& plan, const Options& options, int cols, int rows);
    static bool exchange(Shared& state, SessionShell& shell, CommandRunner& runner,
                         const std::function<void(SessionEvent)>& post, std::string& reason);

    std::shared_ptr<Shared> shared;
    SessionPlan plan;
    Options options;
    bool started = false;
};

} // namespace shellpane
