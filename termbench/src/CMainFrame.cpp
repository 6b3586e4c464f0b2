/*
 * Menu commands open terminal session windows here, and messages from an accounting run are
 * relayed to a dialog. The constructor fills the command and message tables, and OnCreate then
 * builds the bars. Commands that need devices first call loadTestConfig, which reads termbench.ini
 * afresh each time, so an edited file counts from the next command on. The accounting command
 * stores its dialog in m_pAutoIpAcctDlg, and the three message handlers look there for their
 * receiver, doing without one while it is null.
 */
#include "CMainFrame.h"

#include <ui/Trace.h>
#include <ui/WinApp.h>

#include <QStandardPaths>

#include <filesystem>
#include <memory>
#include <new>
#include <sstream>

#include "TestConfig.h"
#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/IpAccountingMessages.h"
#include "termbench_resources/Resource.h"

using shellpane::HopList;
using shellpane::Login;
using shellpane::ProxyEntry;
using shellpane::Target;

namespace {

// The size the main window opens at: wide enough for the whole menu bar and tool bar.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// Without an application object the program path is empty, and so is its folder; the first search
// path is then plain "termbench.ini", relative to the current folder.
std::vector<std::string> defaultTestConfigPaths() {
    std::string program = ui::AfxGetApp() ? ui::AfxGetApp()->GetModuleFileName() : std::string();
    std::string programFolder = std::filesystem::path(program).parent_path().string();
    std::string userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return TestConfig::SearchPaths(programFolder, userFolder);
}

// Each line gets its break in front, so the result can follow a heading directly: {"a", "b"}
// becomes "\na\nb".
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n" + line;
    return text;
}

// Moves a session window to (0, 0) at 500 x 300, repaints it and shows it with `showCommand`.
// Nothing happens for a null window (its allocation failed).
void PlaceAndShow(CShellpaneFrameWnd* wnd, int showCommand = ui::SW_SHOWNORMAL) {
    if (!wnd)
        return;
    // Placed before it is shown, so the window does not first appear elsewhere and then jump.
    wnd->MoveWindow(0, 0, 500, 300, true);
    wnd->ShowWindow(showCommand);
}

} // namespace

CMainFrame::CMainFrame() : m_testConfigPaths(defaultTestConfigPaths()) {
    SetInitialSize(kWidth, kHeight);
    mapTestCommands();
    mapAccountingMessages();
}

// Returns -1 as soon as one part fails, which reports the creation as failed; 0 means the frame
// and both bars exist.
int CMainFrame::OnCreate() {
    if (ui::FrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, ui::TBSTYLE_FLAT,
                               ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_TOP | ui::CBRS_GRIPPER |
                                   ui::CBRS_TOOLTIPS | ui::CBRS_FLYBY | ui::CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE("未能创建工具栏\n");
        return -1;
    }
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(
            {ui::ID_SEPARATOR, ui::ID_INDICATOR_CAPS, ui::ID_INDICATOR_NUM, ui::ID_INDICATOR_SCRL})) {
        TRACE("未能创建状态栏\n");
        return -1;
    }
    // The bar and the frame both have docking enabled before the bar is docked, the order MFC
    // programs use.
    m_wndToolBar.EnableDocking(ui::CBRS_ALIGN_ANY);
    EnableDocking(ui::CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CMainFrame::mapTestCommands() {
    // These two sessions take no target, so they open even when termbench.ini is missing. A failed
    // nothrow allocation gives null, which PlaceAndShow ignores.
    MapCommand(ID_TEST_NAMED_UNNAMED, [] { PlaceAndShow(new (std::nothrow) CShellpaneFrameWnd("", 5)); });
    MapCommand(ID_TEST_NAMED_R1, [] { PlaceAndShow(new (std::nothrow) CShellpaneFrameWnd("r1", 0)); });
    // The emulated window is not offered by this host: the item stays in the menu and opens nothing.
    MapCommand(ID_TEST_EMULATED, [] {});
    MapCommand(ID_TEST_DIRECT, [this] { OnTestDirect(); });
    MapCommand(ID_TEST_APPLIANCE_PROXY, [this] { OnTestApplianceProxy(); });
    MapCommand(ID_TEST_STEP_THROUGH, [this] { OnTestStepThrough(); });
    MapCommand(ID_TEST_AUTO_IP_ACCOUNTING, [this] { OnTestAutoIpAccounting(); });
}

void CMainFrame::mapAccountingMessages() {
    MapMessage(WM_IPACCT_RESULT, [this](ui::WPARAM w, ui::LPARAM l) { return OnIpAcctResult(w, l); });
    MapMessage(WM_IPACCT_HIGHLIGHT, [this](ui::WPARAM w, ui::LPARAM l) { return OnIpAcctHighlight(w, l); });
    MapMessage(WM_IPACCT_COMPLETE, [this](ui::WPARAM w, ui::LPARAM l) { return OnIpAcctComplete(w, l); });
}

// Fills `config` only on success. Locate settles on the first readable file, so a fault in that
// file is reported and later paths are not tried in its place.
bool CMainFrame::loadTestConfig(TestConfig& config) {
    std::string path = TestConfig::Locate(m_testConfigPaths);
    std::string error;
    if (path.empty())
        error = "The test configuration termbench.ini was not found. It is looked for in:" +
                joinLines(m_testConfigPaths);
    else if (config.Load(path, error))
        return true;
    MessageBox(error, {}, ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

void CMainFrame::OnTestDirect() {
    TestConfig config;
    if (!loadTestConfig(config))
        return;
    PlaceAndShow(new (std::nothrow)
                     CShellpaneFrameWnd("R5", 2, Target{config.directDevice, config.deviceLogin}));
}

void CMainFrame::OnTestApplianceProxy() {
    TestConfig config;
    if (!loadTestConfig(config))
        return;
    // The device is the session's destination and the proxy the way to it. Each has its own login,
    // and the proxy entry carries the port as a separate value beside the appliance's address.
    Target device{config.proxiedDevice, config.deviceLogin};
    ProxyEntry proxy{Target{config.proxyAppliance, config.applianceLogin}, kApplianceSshPort};
    PlaceAndShow(new (std::nothrow) CShellpaneFrameWnd("r1", 2, device, proxy));
}

void CMainFrame::OnTestStepThrough() {
    TestConfig config;
    if (!loadTestConfig(config))
        return;
    const Login& login = config.deviceLogin;
    // The order is the route: hop1, then hop2, then the direct device as the destination. All
    // three share the device login.
    HopList hops{{config.hop1, login}, {config.hop2, login}, {config.directDevice, login}};
    PlaceAndShow(new (std::nothrow) CShellpaneFrameWnd("r1", 2, hops), ui::SW_SHOW);
}

void CMainFrame::OnTestAutoIpAccounting() {
    TestConfig config;
    if (!loadTestConfig(config))
        return;
    // The accounting session finds its device itself: this target is prepared but not handed over.
    [[maybe_unused]] Target accountingDevice{config.accountingDevice, Login{"", ""}};

    // The session window comes first because the dialog's constructor takes a pointer to it.
    auto* session = new (std::nothrow) CShellpaneFrameWnd();
    PlaceAndShow(session);
    // A second run points the member at the new dialog. The earlier one stays open but gets no
    // further messages.
    m_pAutoIpAcctDlg = new (std::nothrow) CAutoIpAccountingConfigDlg(nullptr, session);
    if (!m_pAutoIpAcctDlg)
        return;
    m_pAutoIpAcctDlg->Create(nullptr);
    m_pAutoIpAcctDlg->ShowWindow(ui::SW_SHOW);
}

// wParam carries a heap string that this handler takes over and frees, with or without a dialog.
// lParam is a stream that stays the sender's: it is read and emptied, never deleted.
ui::LRESULT CMainFrame::OnIpAcctResult(ui::WPARAM wParam, ui::LPARAM lParam) {
    std::unique_ptr<std::string> router(reinterpret_cast<std::string*>(wParam));
    auto* stream = reinterpret_cast<std::stringstream*>(lParam);
    if (m_pAutoIpAcctDlg && stream)
        m_pAutoIpAcctDlg->SaveCollectedResult(router ? *router : std::string(), *stream);
    if (stream) {
        // str() drops the text and clear() resets the end-of-file or fail state that reading may
        // have left; with that state still set, the sender's next write would fail.
        stream->str(std::string());
        stream->clear();
    }
    return 1;
}

// Here both parameters are heap strings owned by the handler. Either may be null and then counts
// as an empty name.
ui::LRESULT CMainFrame::OnIpAcctHighlight(ui::WPARAM wParam, ui::LPARAM lParam) {
    std::unique_ptr<std::string> router(reinterpret_cast<std::string*>(wParam));
    std::unique_ptr<std::string> interfaceName(reinterpret_cast<std::string*>(lParam));
    if (m_pAutoIpAcctDlg)
        m_pAutoIpAcctDlg->HighLightCurRouInter(router ? *router : std::string(),
                                               interfaceName ? *interfaceName : std::string());
    return 1;
}

// Neither parameter is used, so the sender has nothing to allocate for this message.
ui::LRESULT CMainFrame::OnIpAcctComplete(ui::WPARAM, ui::LPARAM) {
    if (m_pAutoIpAcctDlg)
        m_pAutoIpAcctDlg->SetControlAtComplete();
    return 1;
}
