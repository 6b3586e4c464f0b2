#pragma once

#include <ui/FrameWnd.h>

#include <memory>
#include <string>
#include <vector>

#include "shellpane/SessionArgs.h"
#include "shellpane/SessionInfo.h"

// A terminal-session window for one device. Constructing it creates the (hidden) top-level window; the
// caller places and shows it. It shows the session it was opened for (device name, option, the route
// with addresses and user names, never a password) and opens no network connection by itself. Create it
// with new: it deletes itself when closed, and the windows still open when the application ends are
// destroyed with it. A failed creation leaves an object without window (traced).
class CShellpaneFrameWnd : public ui::FrameWnd {
public:
    // A session with no device name, option 0 and no route.
    CShellpaneFrameWnd();
    // A session for a named device, with no route.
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

    // The session window objects that exist now, oldest first.
    static std::vector<CShellpaneFrameWnd*> GetAll();
    // Destroys every session window that still exists (application end).
    static void DestroyAll();

protected:
    bool OnCreateClient(ui::CreateContext* context) override;

private:
    explicit CShellpaneFrameWnd(shellpane::SessionInfo info);
    void create();

    shellpane::SessionInfo session;
    std::shared_ptr<const void> lifeToken;
};
