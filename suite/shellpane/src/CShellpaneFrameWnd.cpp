#include "shellpane/CShellpaneFrameWnd.h"

#include <ui/Trace.h>

#include <algorithm>

#include "CSessionView.h"
#include "ShellpaneCleanup.h"

using shellpane::SessionInfo;

namespace {

std::vector<CShellpaneFrameWnd*>& registry() {
    static std::vector<CShellpaneFrameWnd*> windows;
    return windows;
}

} // namespace

CShellpaneFrameWnd::CShellpaneFrameWnd() : CShellpaneFrameWnd(SessionInfo::Named("", 0)) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option)
    : CShellpaneFrameWnd(SessionInfo::Named(deviceName, option)) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::Target& target)
    : CShellpaneFrameWnd(SessionInfo::Direct(deviceName, option, target)) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::Target& target, const shellpane::ProxyEntry& proxy)
    : CShellpaneFrameWnd(SessionInfo::Proxied(deviceName, option, target, proxy)) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(const std::string& deviceName, unsigned option,
                                       const shellpane::HopList& hops)
    : CShellpaneFrameWnd(SessionInfo::Stepped(deviceName, option, hops)) {}

CShellpaneFrameWnd::CShellpaneFrameWnd(SessionInfo info)
    : session(std::move(info)), lifeToken(std::make_shared<int>(0)) {
    registry().push_back(this);
    shellpane::InstallCleanup();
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
    auto* view = new CSessionView(session.Describe());
    if (!view->CreateView(this)) {
        TRACE("Failed to create the session view.\n");
        return false;
    }
    return true;
}

std::vector<CShellpaneFrameWnd*> CShellpaneFrameWnd::GetAll() {
    return registry();
}

void CShellpaneFrameWnd::DestroyAll() {
    for (CShellpaneFrameWnd* wnd : GetAll()) {
        if (wnd->IsWindow())
            wnd->DestroyWindow();
        else
            delete wnd;
    }
}
