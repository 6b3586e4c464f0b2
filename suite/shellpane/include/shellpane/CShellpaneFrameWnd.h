#pragma once

#include <ui/FrameWnd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shellpane/CommandOutcome.h"
#include "shellpane/SessionArgs.h"
#include "shellpane/SessionInfo.h"
#include "shellpane/SessionState.h"

class CTerminalView;

namespace shellpane {
class SessionWorker;
struct SessionEvent;
} // namespace shellpane

// A terminal-session window for one device. Constructing it creates the (hidden) top-level window; the
// caller places and shows it. When it is first shown it connects on a worker thread: option 2 opens an
// SSH session, option 0 a Telnet session, option 5 a window without a device; straight to the target,
// through the proxy appliance (an SSH login on the port of the proxy entry, then a forwarded channel),
// or through every hop in turn. A session with only a device name finds its device in the Shellpane
// settings' device book. The window is a terminal on the device's command line; its caption names the
// device and the state, and every failure is shown as a line with its reason. Passwords are never
// shown. Create it with new: it deletes itself when closed, and the windows still open when the
// application ends are destroyed with it. A failed creation leaves an object without window (traced).
class CShellpaneFrameWnd : public ui::FrameWnd {
public:
    // A session with no device name and option 0: the book's default device, over Telnet.
    CShellpaneFrameWnd();
    // A session for a named device of the device book.
    CShellpaneFrameWnd(const std::string& deviceName, unsigned option);
    // A session straight to `target`.
    CShellpaneFrameWnd(const std::string& deviceName, unsigned option, const shellpane::Target& target);
    // A session to `target` through the proxy appliance of `proxy`.
    CShellpaneFrameWnd(const std::string& deviceName, unsigned option, const shellpane::Target& target,
                       const shellpane::ProxyEntry& proxy);
    // A session through `hops`, first hop first (the last one is the device).
    CShellpaneFrameWnd(const std::string& deviceName, unsigned option, const shellpane::HopList& hops);
    ~CShellpaneFrameWnd() override;

    // What the window was opened for.
    const shellpane::SessionInfo& GetSession() const { return session; }
    // Expires when the window object is gone; lets others hold the window without owning it.
    std::weak_ptr<const void> GetLifeToken() const { return lifeToken; }

    // Starts connecting now rather than at the first show. Does nothing when already started.
    void Connect();
    shellpane::SessionState GetState() const { return state; }
    // Why the session closed (or why it has no device); empty otherwise.
    const std::string& GetCloseReason() const { return closeReason; }
    // The host of the device the session reaches (empty when it has none).
    std::string GetDeviceHost() const;
    // The lines of the terminal's screen.
    std::vector<std::string> GetScreenText() const;
    CTerminalView* GetTerminal() const { return terminal; }
    // Sends `bytes` to the device as if they were typed in the terminal (nothing before it connected).
    void Type(const std::string& bytes);

    // Runs `commands` one after the other at the device's prompt, connecting first when needed;
    // `done` hears the outcome on the user-interface thread (a failure when the session cannot run them).
    void RunCommands(std::vector<std::string> commands,
                     std::function<void(const shellpane::CommandOutcome&)> done);

    // The session window objects that exist now, oldest first.
    static std::vector<CShellpaneFrameWnd*> GetAll();
    // Destroys every session window that still exists and waits (up to 3 s) for the connections of all
    // session windows to end on their threads (application end).
    static void DestroyAll();

    bool DispatchQtEvent(QEvent* event) override;

protected:
    bool OnCreateClient(ui::CreateContext* context) override;
    // Ends the connection before the window goes, so that the worker no longer posts to it.
    void OnDestroy() override;

private:
    CShellpaneFrameWnd(shellpane::SessionInfo info, std::unique_ptr<shellpane::SessionWorker> worker,
                       std::string why);
    void create();
    void takeEvents();
    void handle(const shellpane::SessionEvent& event);
    void setState(shellpane::SessionState next, const std::string& text);
    void askHostKey(const std::string& host, const std::string& fingerprint);
    void finishCommands(const shellpane::CommandOutcome& outcome);

    shellpane::SessionInfo session;
    std::unique_ptr<shellpane::SessionWorker> worker; // null for a window without a device
    std::string noDeviceReason;
    shellpane::SessionState state = shellpane::SessionState::Idle;
    std::string closeReason;
    CTerminalView* terminal = nullptr;
    std::vector<std::function<void(const shellpane::CommandOutcome&)>> commandsWaiting;
    bool taking = false;
    std::shared_ptr<const void> lifeToken;
};
