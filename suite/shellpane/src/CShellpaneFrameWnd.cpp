/*
 * Joins a terminal view and a SessionWorker into one session window. Keys and size changes go from
 * the view to the worker; the worker's events come back through a posted message, and takeEvents
 * hands them one by one to handle, which updates the screen, the state and the waiting command
 * callbacks. The first show or the first RunCommands starts the connection. A window without a
 * worker has no device to reach, and noDeviceReason says why.
 */
#include "shellpane/CShellpaneFrameWnd.h"

#include <ui/Ids.h>
#include <ui/Trace.h>

#include <QEvent>

#include <algorithm>

#include "CTerminalView.h"
#include "SessionPlan.h"
#include "SessionWorker.h"
#include "ShellpaneCleanup.h"
#include "shellpane/ShellpaneSettings.h"

using shellpane::CommandOutcome;
using shellpane::SessionEvent;
using shellpane::SessionInfo;
using shellpane::SessionPlan;
using shellpane::SessionState;
using shellpane::SessionWorker;

namespace {

// Tells the window that its worker has events waiting.
constexpr ui::UINT WM_SESSION_EVENTS = ui::WM_USER + 0x200;

std::vector<CShellpaneFrameWnd*>& registry() {
    static std::vector<CShellpaneFrameWnd*> windows;
    return windows;
}

// The worker for a plan, or null (with `why` kept) when the session has nothing to connect to.
std::unique_ptr<SessionWorker> workerFor(std::optional<SessionPlan> plan) {
    if (!plan)
        return nullptr;
    const shellpane::ShellpaneSettings& settings = shellpane::ShellpaneSettings::Current();
    return std::make_unique<SessionWorker>(
        std::move(*plan), SessionWorker::Options{settings.knownHostsFile, settings.connectTimeoutSeconds,
                                                 settings.commandTimeoutSeconds});
}

// The text is the peer while connecting or connected, and the reason once closed.
std::string stateText(SessionState state, const std::string& text) {
    switch (state) {
    case SessionState::Idle:
        return "not connected";
    case SessionState::Connecting:
        return "connecting to " + text;
    case SessionState::Connected:
        return "connected to " + text;
    case SessionState::Closed:
        return "closed: " + text;
    case SessionState::NoDevice:
        return "no device";
    }
    return {};
}

} // namespace

CShellpaneFrameWnd::CShellpaneFrameWnd() : CShellpaneFrameWnd("", shellpane::kOptionTelnet) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option)
    : CShellpaneFrameWnd(SessionInfo::Named(deviceName, option), nullptr, {}) {
    // The shared constructor has already run here, so noDeviceReason exists and can receive the
    // reason, and the window is created before it gets its worker.
    worker = workerFor(
        SessionPlan::Named(deviceName, option, shellpane::ShellpaneSettings::Current(), noDeviceReason));
}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::Target& target)
    : CShellpaneFrameWnd(SessionInfo::Direct(deviceName, option, target), nullptr, {}) {
    worker = workerFor(SessionPlan::Direct(option, target, noDeviceReason));
}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::Target& target, const shellpane::ProxyEntry& proxy)
    : CShellpaneFrameWnd(SessionInfo::Proxied(deviceName, option, target, proxy), nullptr, {}) {
    worker = workerFor(SessionPlan::Proxied(option, target, proxy, noDeviceReason));
}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::HopList& hops)
    : CShellpaneFrameWnd(SessionInfo::Stepped(deviceName, option, hops), nullptr, {}) {
    worker = workerFor(SessionPlan::Stepped(option, hops, noDeviceReason));
}

CShellpaneFrameWnd::CShellpaneFrameWnd(SessionInfo info, std::unique_ptr<SessionWorker> workerArg,
                                       std::string why)
    : session(std::move(info)), worker(std::move(workerArg)), noDeviceReason(std::move(why)),
      lifeToken(std::make_shared<int>(0)) {
    registry().push_back(this);
    shellpane::InstallCleanup();
    // The handler is mapped before the window is created, so no message can find it missing.
    MapMessage(WM_SESSION_EVENTS, [this](ui::WPARAM, ui::LPARAM) {
        takeEvents();
        return ui::LRESULT(0);
    });
    create();
}

CShellpaneFrameWnd::~CShellpaneFrameWnd() {
    std::erase(registry(), this);
}

void CShellpaneFrameWnd::create() {
    // A failed creation must not delete the object under its own constructor: it stays, without window.
    m_bAutoDelete = false;
    if (!CreateFrame(session.Caption()))
        TRACE("Failed to create the session window.\n");
    m_bAutoDelete = true;
}

bool CShellpaneFrameWnd::OnCreateClient(ui::CreateContext*) {
    // The view deletes itself with its window.
    terminal = new CTerminalView;
    terminal->onTyped = [this](const std::string& bytes) { Type(bytes); };
    // The worker is looked up at each call, not when the view is made, because the other
    // constructors set it only after the window has been created.
    terminal->onResized = [this](int cols, int rows) {
        if (worker)
            worker->Resize(cols, rows);
    };
    if (!terminal->CreateView(this)) {
        TRACE("Failed to create the session view.\n");
        // Connect and GetScreenText take a null terminal to mean that there is no view.
        terminal = nullptr;
        return false;
    }
    return true;
}

void CShellpaneFrameWnd::OnDestroy() {
    // The worker is told to stop before the base class handles the end of the window.
    if (worker)
        worker->Stop();
    ui::FrameWnd::OnDestroy();
}

bool CShellpaneFrameWnd::DispatchQtEvent(QEvent* event) {
    // A later Show does no harm, as Connect acts only in the Idle state.
    if (event->type() == QEvent::Show)
        Connect();
    return ui::FrameWnd::DispatchQtEvent(event);
}

void CShellpaneFrameWnd::Connect() {
    if (state != SessionState::Idle || !terminal)
        return;
    for (const std::string& line : session.Describe())
        terminal->ShowNotice(line);
    if (!worker) {
        terminal->ShowNotice(noDeviceReason);
        setState(SessionState::NoDevice, noDeviceReason);
        return;
    }
    // Leaving Idle before Start keeps a second Connect from starting the worker again.
    state = SessionState::Connecting;
    const shellpane::TerminalScreen& screen = terminal->Screen();
    // The callback only posts, so events are handled from the window's own message handler and not
    // inside the worker's call.
    worker->Start(screen.Cols(), screen.Rows(), [this] { ui::PostMessage(this, WM_SESSION_EVENTS); });
}

std::string CShellpaneFrameWnd::GetDeviceHost() const {
    return worker ? worker->Plan().device.endpoint.host : std::string();
}

void CShellpaneFrameWnd::Type(const std::string& bytes) {
    // Keys typed before the connection stands or after it has closed are dropped.
    if (worker && state == SessionState::Connected)
        worker->Type(bytes);
}

std::vector<std::string> CShellpaneFrameWnd::GetScreenText() const {
    return terminal ? terminal->ScreenText() : std::vector<std::string>();
}

void CShellpaneFrameWnd::RunCommands(std::vector<std::string> commands,
                                     std::function<void(const CommandOutcome&)> done) {
    Connect();
    // When the commands cannot run, done is called before this method returns. Without a worker,
    // Connect has normally set closeReason; noDeviceReason covers a window whose view is missing,
    // where Connect does nothing.
    if (!worker || state == SessionState::Closed) {
        done(CommandOutcome{false, closeReason.empty() ? noDeviceReason : closeReason, {}, {}});
        return;
    }
    // Callbacks wait in the order of their commands, and finishCommands answers the oldest first.
    // This one is queued before the worker hears of its commands, so the outcome cannot come too
    // early.
    commandsWaiting.push_back(std::move(done));
    worker->RunCommands(std::move(commands));
}

// Events may arrive while a prompt of ours runs its own event loop: they are taken by the outer call.
void CShellpaneFrameWnd::takeEvents() {
    if (taking || !worker)
        return;
    taking = true;
    // Asks again until nothing is left, because a nested call returns without taking the events
    // announced during a prompt.
    for (auto events = worker->TakeEvents(); !events.empty(); events = worker->TakeEvents())
        for (const SessionEvent& event : events)
            handle(event);
    taking = false;
}

void CShellpaneFrameWnd::handle(const SessionEvent& event) {
    switch (event.kind) {
    case SessionEvent::Kind::Output:
        terminal->Feed(event.text);
        break;
    case SessionEvent::Kind::Notice:
        terminal->ShowNotice(event.text);
        break;
    case SessionEvent::Kind::State:
        setState(event.state, event.text);
        if (event.state == SessionState::Closed) {
            terminal->ShowNotice("Closed: " + event.text);
            // The state is already Closed, so a callback that calls RunCommands again is answered
            // at once instead of joining this queue, and the loop ends.
            while (!commandsWaiting.empty())
                finishCommands(CommandOutcome{false, event.text, {}, {}});
        }
        break;
    case SessionEvent::Kind::HostKey:
        askHostKey(event.text, event.detail);
        break;
    case SessionEvent::Kind::CommandsDone:
        finishCommands(event.outcome);
        break;
    }
}

void CShellpaneFrameWnd::setState(SessionState next, const std::string& text) {
    state = next;
    if (next == SessionState::Closed || next == SessionState::NoDevice)
        closeReason = text;
    SetWindowText(session.Caption() + " - " + stateText(next, text));
}

void CShellpaneFrameWnd::askHostKey(const std::string& host, const std::string& fingerprint) {
    std::string question = "The host key of " + host + " is not known yet.\nIts fingerprint is " +
                           fingerprint + ".\n\nAccept the key and connect?";
    // The box runs its own event loop, during which takeEvents returns at once. Any answer but Yes
    // refuses the key.
    bool accept = MessageBox(question, "New host key", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    terminal->ShowNotice(std::string(accept ? "Accepted" : "Refused") + " the host key " + fingerprint +
                         " of " + host + ".");
    worker->AnswerHostKey(accept);
}

void CShellpaneFrameWnd::finishCommands(const CommandOutcome& outcome) {
    if (commandsWaiting.empty())
        return;
    // The callback leaves the queue before it runs, since it may call RunCommands and change the
    // queue.
    auto done = std::move(commandsWaiting.front());
    commandsWaiting.erase(commandsWaiting.begin());
    done(outcome);
}

std::vector<CShellpaneFrameWnd*> CShellpaneFrameWnd::GetAll() {
    return registry();
}

void CShellpaneFrameWnd::DestroyAll() {
    // Loops over a copy, since windows leave the registry as they are destroyed. One whose
    // creation failed has no window to destroy and is deleted directly.
    for (CShellpaneFrameWnd* wnd : GetAll()) {
        if (wnd->IsWindow())
            wnd->DestroyWindow();
        else
            delete wnd;
    }
    // A connection still closing uses libssh, which must not be torn down under it at exit.
    SessionWorker::WaitForAll(std::chrono::seconds(3));
}
