/*
 * Runs one session on a detached thread and passes data between it and the window through a
 * mutex-guarded Shared block. The window's calls only leave requests there; the thread collects
 * them once per round, talks to the device without holding the lock, and posts events back. run
 * connects along the plan, repeats exchange until a stop or a lost connection, and posts Closed
 * last. The thread holds its own reference to Shared and copies of the plan and options, so the
 * SessionWorker can be destroyed while the thread is still winding down.
 */
#include "SessionWorker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "CommandRunner.h"
#include "SshShell.h"
#include "TcpConnect.h"
#include "TelnetShell.h"

namespace shellpane {
namespace {

// The longest a round waits for device output. With a silent device, typed bytes, a new size or a
// stop are therefore picked up after about 20 ms.
constexpr int kReadSliceMs = 20;

// Counts the worker threads still running, so that the application's end can wait for them.
struct Running {
    std::mutex lock;
    std::condition_variable done;
    int count = 0;
};

// Never destroyed: a worker may still be ending while the process exits.
Running& running() {
    static auto* workers = new Running;
    return *workers;
}

SessionEvent stateEvent(SessionState state, std::string text = {}) {
    SessionEvent event;
    event.kind = SessionEvent::Kind::State;
    event.state = state;
    event.text = std::move(text);
    return event;
}

SessionEvent textEvent(SessionEvent::Kind kind, std::string text, std::string detail = {}) {
    SessionEvent event;
    event.kind = kind;
    event.text = std::move(text);
    event.detail = std::move(detail);
    return event;
}

} // namespace

// What the window and the worker's thread share; the thread keeps it alive after the window is gone.
struct SessionWorker::Shared {
    // Guards the members below except `stop`, which is atomic because connecting and the main loop
    // read it without the lock.
    std::mutex lock;
    // Wakes askHostKey when an answer or a stop arrives.
    std::condition_variable changed;
    std::atomic<bool> stop{false};
    std::function<void()> wake;
    std::vector<SessionEvent> events;
    // Bytes typed since the last round, joined in order.
    std::string typed;
    // Only the newest size is kept: 80x24 followed by 100x30 within one round sends just 100x30.
    std::optional<std::pair<int, int>> size;
    std::deque<std::vector<std::string>> commandRuns; // waiting, oldest first
    std::optional<bool> hostKeyAnswer;

    // The wake-up is called under the lock, so the window cannot go away while it runs.
    void post(SessionEvent event) {
        std::lock_guard<std::mutex> guard(lock);
        // Only the step from empty to non-empty wakes the window, so three events posted before it
        // reacts cause one wake-up. This relies on TakeEvents emptying the whole list. `wake` must
        // not call back into the worker directly, since the mutex is held and is not recursive.
        bool first = events.empty();
        events.push_back(std::move(event));
        if (first && wake)
            wake();
    }

    // Holds up the worker's thread, with no time limit, until AnswerHostKey or Stop is called; a
    // stop counts as a refusal. The question is posted before the lock is taken because post locks
    // the same mutex. The answer is cleared as it is read, so a later leg with a new key asks
    // again.
    bool askHostKey(const std::string& host, const std::string& fingerprint) {
        post(textEvent(SessionEvent::Kind::HostKey, host, fingerprint));
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return stop || hostKeyAnswer.has_value(); });
        return !stop && std::exchange(hostKeyAnswer, std::nullopt).value_or(false);
    }
};

namespace {

// Builds the route one login at a time, with `fd` as the socket for the next one. For `via` = {A,
// B} and device C, it connects by TCP to A, logs in there, forwards to B, logs in to B through
// that forward, then forwards to C and logs in to C. Returns null with `why` set by the step that
// failed.
std::unique_ptr<SessionShell> connectShell(SessionWorker::Options options, const SessionPlan& plan, int cols,
                                           int rows, const std::function<void(SessionEvent)>& post,
                                           const SshOptions& ssh, const std::atomic<bool>& stop,
                                           std::string& why) {
    post(textEvent(SessionEvent::Kind::Notice, "Connecting to " + plan.First().Text() + "..."));
    int fd = ConnectTcp(plan.First(), options.connectTimeoutSeconds, stop, why);
    if (fd < 0)
        return nullptr;
    std::vector<std::unique_ptr<SshLink>> route;
    for (std::size_t i = 0; i < plan.via.size(); ++i) {
        const Leg& leg = plan.via[i];
        auto link = std::make_unique<SshLink>();
        // Open takes over `fd` even when it fails, so it is not closed here.
        if (!link->Open(fd, leg.endpoint, leg.login, ssh, why))
            return nullptr;
        const Endpoint& next = i + 1 < plan.via.size() ? plan.via[i + 1].endpoint : plan.device.endpoint;
        post(textEvent(SessionEvent::Kind::Notice, "Logged in to " + leg.endpoint.Text() + " as " +
                                                       leg.login.first + "; on to " + next.Text() + "..."));
        fd = link->Forward(next, why);
        // The link has to outlive this round: its thread carries the data behind the new `fd`, and
        // destroying the link would cut the forward.
        route.push_back(std::move(link));
        if (fd < 0)
            return nullptr;
    }
    if (plan.protocol == Protocol::Telnet) {
        auto shell = std::make_unique<TelnetShell>(fd, plan.device.login, plan.device.endpoint.Text(),
                                                   std::move(route));
        // The Telnet shell is constructed without a size, so it is told here; the SSH branch
        // passes the size to OpenShell.
        shell->Resize(cols, rows);
        return shell;
    }
    auto link = std::make_unique<SshLink>();
    if (!link->Open(fd, plan.device.endpoint, plan.device.login, ssh, why))
        return nullptr;
    ssh_channel_struct* channel = link->OpenShell(cols, rows, why);
    if (!channel)
        return nullptr;
    // The device's own link goes last, because SshShell takes the route down from the back.
    route.push_back(std::move(link));
    return std::make_unique<SshShell>(std::move(route), channel, plan.device.endpoint.Text());
}

} // namespace

SessionWorker::SessionWorker(SessionPlan planArg, Options optionsArg)
    : shared(std::make_shared<Shared>()), plan(std::move(planArg)), options(std::move(optionsArg)) {}

SessionWorker::~SessionWorker() {
    Stop();
}

// Does not wait for the thread to end. Taking the lock lets a wake-up in progress finish first,
// and clearing `wake` prevents later ones. Setting the flag under the same lock ensures askHostKey
// cannot miss the notification between its check and its wait.
void SessionWorker::Stop() {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->stop = true;
    shared->wake = nullptr;
    shared->changed.notify_all();
}

void SessionWorker::Start(int cols, int rows, std::function<void()> wake) {
    if (started)
        return;
    started = true;
    // Needs no lock, as the thread that reads it does not exist yet.
    shared->wake = std::move(wake);
    {
        std::lock_guard<std::mutex> guard(running().lock);
        // Counted before the thread starts, so a WaitForAll right after Start already includes it.
        ++running().count;
    }
    std::thread([state = shared, plan = plan, options = options, cols, rows] {
        run(*state, plan, options, cols, rows);
        std::lock_guard<std::mutex> guard(running().lock);
        --running().count;
        running().done.notify_all();
    }).detach();
}

// The thread's whole life. The window sees Connecting, then either Closed with the reason, or
// Connected, the session's events and finally Closed.
void SessionWorker::run(Shared& state, const SessionPlan& plan, const Options& options, int cols, int rows) {
    auto post = [&state](SessionEvent event) { state.post(std::move(event)); };
    SshOptions ssh{options.knownHostsFile, options.connectTimeoutSeconds,
                   [&state](const std::string& host, const std::string& fingerprint) {
                       return state.askHostKey(host, fingerprint);
                   }};
    post(stateEvent(SessionState::Connecting, plan.First().Text()));
    std::string reason;
    std::unique_ptr<SessionShell> shell =
        connectShell(options, plan, cols, rows, post, ssh, state.stop, reason);
    if (!shell) {
        post(stateEvent(SessionState::Closed, reason));
        return;
    }
    post(stateEvent(SessionState::Connected, plan.device.endpoint.Text()));
    CommandRunner runner(std::chrono::seconds(options.commandTimeoutSeconds));
    while (!state.stop && exchange(state, *shell, runner, post, reason)) {
    }
    // Gives the runner the reason for the end, so that an outcome it still holds is posted before
    // Closed. `reason` is still empty when the loop ended because of Stop, hence the general text.
    runner.Fail(reason.empty() ? "The session was closed." : reason);
    if (std::optional<CommandOutcome> outcome = runner.TakeOutcome(CommandRunner::Clock::now())) {
        SessionEvent done;
        done.kind = SessionEvent::Kind::CommandsDone;
        done.outcome = std::move(*outcome);
        post(std::move(done));
    }
    post(stateEvent(SessionState::Closed, reason.empty() ? "The session was closed." : reason));
}

// One round: what the window asked for goes to the device, what the device sent goes to the window.
bool SessionWorker::exchange(Shared& state, SessionShell& shell, CommandRunner& runner,
                             const std::function<void(SessionEvent)>& post, std::string& reason) {
    std::string typed;
    std::optional<std::pair<int, int>> size;
    std::optional<std::vector<std::string>> commands;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // Requests are swapped out under the lock and carried out after it is released, so a slow
        // network call does not hold up the window.
        typed.swap(state.typed);
        size.swap(state.size);
        // One command run at a time: the next list stays queued until the runner is idle.
        if (!runner.Running() && !state.commandRuns.empty()) {
            commands = std::move(state.commandRuns.front());
            state.commandRuns.pop_front();
        }
    }
    auto now = CommandRunner::Clock::now();
    if (size)
        shell.Resize(size->first, size->second);
    if (commands)
        runner.Start(std::move(*commands), now);
    if (!typed.empty() && !shell.Write(typed)) {
        reason = "The connection was lost.";
        return false;
    }
    std::string output;
    bool open = shell.Read(output, kReadSliceMs, reason);
    if (!output.empty()) {
        // Fed before the text is moved into the event, and before `open` is checked, so output
        // that arrives together with the end of the connection still reaches the runner and the
        // window.
        runner.Feed(output);
        post(textEvent(SessionEvent::Kind::Output, std::move(output)));
    }
    if (!open)
        return false;
    // Asked after Feed, so the runner decides with this round's output in hand. An empty string
    // means there is nothing to send.
    if (std::string command = runner.Next(now); !command.empty())
        shell.Write(command);
    if (std::optional<CommandOutcome> outcome = runner.TakeOutcome(now)) {
        SessionEvent done;
        done.kind = SessionEvent::Kind::CommandsDone;
        done.outcome = std::move(*outcome);
        post(std::move(done));
    }
    return true;
}

void SessionWorker::Type(std::string bytes) {
    std::lock_guard<std::mutex> guard(shared->lock);
    // Bytes typed while still connecting stay here and are sent in the first round after login.
    shared->typed += bytes;
}

void SessionWorker::Resize(int cols, int rows) {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->size = {cols, rows};
}

void SessionWorker::RunCommands(std::vector<std::string> commands) {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->commandRuns.push_back(std::move(commands));
}

void SessionWorker::AnswerHostKey(bool accept) {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->hostKeyAnswer = accept;
    shared->changed.notify_all();
}

std::vector<SessionEvent> SessionWorker::TakeEvents() {
    std::lock_guard<std::mutex> guard(shared->lock);
    // Leaves the list empty, which lets the next post wake the window again.
    return std::exchange(shared->events, {});
}

void SessionWorker::WaitForAll(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(running().lock);
    // Returns at once when no worker is running; when the limit passes first, the remaining
    // threads simply go on.
    running().done.wait_for(guard, limit, [] { return running().count == 0; });
}

} // namespace shellpane
