/*
 * Builds the main window, with the symbol view in its client area, the toolbars, the state box and
 * the symbol bar, and ties commands to their handlers. The constructor maps the commands before
 * there are windows, so the handlers look at m_pView when they run. OnCreate then makes the bars,
 * docks them, loads the library and gives the view its first update, in that order, and returns -1
 * when a step fails. OnClose offers to save the edited symbol and may keep the window open, while
 * OnDestroy stops the animation timer.
 */
#include "iconwright_shell/CMainFrame.h"

#include <cassert>

#include <ui/Dialog.h>
#include <ui/Ids.h>
#include <ui/Resources.h>
#include <ui/Trace.h>
#include <ui/WinApp.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/StateBits.h"
#include "sketchery/CDrawObject.h"
#include "sketchery/CSymbolManager.h"

using namespace iconwright;

namespace {
constexpr ui::DWORD kBarStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_GRIPPER | ui::CBRS_TOOLTIPS |
                                ui::CBRS_FLYBY | ui::CBRS_FLOAT_MULTI | ui::CBRS_SIZE_DYNAMIC;
}

CMainFrame::CMainFrame() {
    SetInitialSize(kWidth, kHeight);
    MapCommands();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::MapCommands() {
    MapCommand(ID_SYMBOL_NEW, [this] { OnSymbolNew(); });
    MapCommand(ID_SYMBOL_CLOSE, [this] { OnSymbolClose(); });
    MapCommand(ID_SYMBOL_SAVE, [this] { SaveCurrentSymbol(false); });
    MapCommand(ID_SYMBOL_EDIT, [this] { OnSymbolOpen(); });
    MapCommand(ID_SYMBOL_PROPERTY, [this] { OnSymbolProperty(); });
    MapCommand(ID_SYMBOL_DELETE, [this] { OnSymbolDelete(); });
    MapCommand(ID_SYMBOL_EXPORT, [this] { OnSymbolExport(); });
    MapCommand(ID_CATALOGUE_EXPORT, [this] { OnCatalogueExport(); });
    MapCommand(ID_COPY_PICTURE, [this] { OnCopyPicture(); });
    MapCommand(ID_LIBRARY_OPEN, [this] { OnLibraryOpen(); });
    MapCommand(ID_LIBRARY_NEW, [this] { OnLibraryNew(); });
    // Reads m_pView at each update, since the constructor runs this code before OnCreateClient
    // sets the view.
    const auto whileEditing = [this](ui::CmdUI& cmdUI) { cmdUI.Enable(m_pView && m_pView->GetSymbol()); };
    MapUpdate(ID_SYMBOL_CLOSE, whileEditing);
    MapUpdate(ID_SYMBOL_SAVE, whileEditing);
    MapUpdate(ID_SYMBOL_EXPORT, whileEditing);
    MapUpdate(ID_COPY_PICTURE, whileEditing);

    MapCommand(ID_VIEW_SYMBOLBAR, [this] {
        m_wndSymbolBar.ShowWindow(m_wndSymbolBar.IsWindowVisible() ? ui::SW_HIDE : ui::SW_SHOW);
        // The space the bar gives up or takes back has to be shared out again among the frame's
        // windows.
        RecalcLayout();
    });
    MapUpdate(ID_VIEW_SYMBOLBAR,
              [this](ui::CmdUI& cmdUI) { cmdUI.SetCheck(m_wndSymbolBar.IsWindowVisible()); });
    MapBarToggle(ID_VIEW_MAINBAR, m_wndMainBar);
    MapBarToggle(ID_VIEW_PARABAR, m_wndParaBar);
    MapBarToggle(ID_VIEW_AUXBAR, m_wndAuxBar);
    MapBarToggle(ID_VIEW_OBJECTBAR, m_wndObjectBar);

    MapUpdateRange(IDC_LINE_COLOR, IDC_BACK_COLOR, [](ui::CmdUI& cmdUI) { cmdUI.Enable(); });
    MapCommand(ui::ID_APP_ABOUT, [this] {
        ui::Dialog about(IDD_ABOUTBOX, this);
        about.DoModal();
    });
}

void CMainFrame::MapBarToggle(unsigned id, ui::ControlBar& bar) {
    // The lambda holds a reference to the bar, so the bar must live as long as the command map.
    // The callers pass members of the frame.
    MapCommand(id, [this, &bar] { ShowControlBar(&bar, !bar.IsWindowVisible(), false); });
    MapUpdate(id, [&bar](ui::CmdUI& cmdUI) {
        cmdUI.Enable();
        cmdUI.SetCheck(bar.IsWindowVisible());
    });
}

int CMainFrame::GetSelectedStateBit() const {
    const int row = m_wndStateBox.GetCurSel();
    // The item data holds the state value put there by CreateStateBox, so the row number can't be
    // used in its place. -1 stands for no selection.
    return row == ui::CB_ERR ? -1 : static_cast<int>(m_wndStateBox.GetItemData(row));
}

short CMainFrame::QueryLineThick() const {
    // Thickness is the row plus one: the first row, 0, gives 1 and row 4 gives 5. In
    // QueryLineStyle the row number itself is the style.
    return static_cast<short>(m_wndParaBar.GetLineWidthBox().GetCurSel() + 1);
}

short CMainFrame::QueryLineStyle() const {
    return static_cast<short>(m_wndParaBar.GetLineStyleBox().GetCurSel());
}

void CMainFrame::ApplyDrawParameters() {
    if (!m_pView) {
        return;
    }
    m_pView->SetBackground(m_wndParaBar.GetBackColorPicker().GetColor());
    m_pView->GetEditCtrl().ModifyContext(QueryLineThick(), QueryLineStyle(),
                                         m_wndParaBar.GetLineColorPicker().GetColor(),
                                         m_wndParaBar.GetFillColorPicker().GetColor());
}

bool CMainFrame::OnCreateClient(ui::CreateContext*) {
    auto* view = new CIconwrightView();
    // m_pView is set once the view's window exists. A view that fails to create is deleted here
    // and leaves m_pView as it was.
    if (!view->CreateView(this, ui::AFX_IDW_PANE_FIRST)) {
        delete view;
        TRACE("failed creating symbol edit view .\n");
        return false;
    }
    m_pView = view;
    view->ShowWindow(ui::SW_SHOW);
    SetActiveView(view);
    return true;
}

int CMainFrame::OnCreate() {
    if (CCJFrameWnd::OnCreate() == -1) {
        return -1;
    }
    if (!CreateToolBar(m_wndMainBar, IDR_MAINFRAME, ui::CBRS_TOP, nullptr, "未能创建工具栏\n")) {
        return -1;
    }
    CreateStateBox();
    m_wndMainBar.SetWindowText("Main ToolBar");
    // The chain stops at the first bar that fails, after CreateToolBar has traced the message for
    // it.
    if (!CreateToolBar(m_wndObjectBar, IDR_OBJECTBAR, ui::CBRS_TOP, "Select drawing Object",
                       "Failed to create toolbar of selecting simple type.\n") ||
        !CreateToolBar(m_wndAuxBar, IDR_AUXBAR, ui::CBRS_BOTTOM, "auxiliary editing",
                       "Failed to create edit extend toolbar.\n") ||
        !CreateToolBar(m_wndParaBar, IDR_PARABAR, ui::CBRS_BOTTOM, "Select drawing parameter",
                       "Failed to create toolbar of setting draw parameter.\n")) {
        return -1;
    }
    // OnCreateClient must have set m_pView by now: it goes to the parameter bar here and is used
    // without a test at the end of this method.
    m_wndParaBar.SetEditView(m_pView);
    m_wndParaBar.CreateControls();
    m_wndParaBar.GetBackColorPicker().SetColor(ui::RGB(172, 172, 172));
    DockBars();
    if (!CreateSymbolBar()) {
        return -1;
    }
    m_animateIcon.SetImageList(ui::LoadBitmap(IDB_ANIMATEICON), 4, ui::RGB(0, 0, 0));
    m_nTimerID = SetTimer(kAnimateTimerId, kAnimateTimerMs);
    // LoadSymbolLibrary selects a type in the symbol bar, so that bar has to exist first. A
    // library that won't load makes the creation of the window fail.
    if (!LoadSymbolLibrary()) {
        return -1;
    }
    m_pView->OnInitialUpdate();
    return 0;
}

bool CMainFrame::CreateToolBar(CCJToolBar& bar, unsigned id, ui::DWORD side, const char* title,
                               const char* failure) {
    if (!bar.CreateEx(this, ui::TBSTYLE_FLAT, kBarStyle | side, ui::Rect(), id) || !bar.LoadToolBar(id)) {
        TRACE("%s", failure);
        return false;
    }
    if (title) {
        bar.SetWindowText(title);
    }
    return true;
}

void CMainFrame::CreateStateBox() {
    [[maybe_unused]] const bool created =
        m_wndStateBox.Create(ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_CHILD | ui::WS_VISIBLE,
                             ui::Rect(0, 0, 100, 150), &m_wndMainBar, IDC_STATE_SELECT);
    assert(created && "the state selection box is a plain child control");
    m_wndMainBar.SetButtonCtrl(IDC_STATE_SELECT, m_wndStateBox.GetBox(), ui::Size(100, 0));
    for (const StateBit& state : stateBits) {
        // AddString returns the new row, which ties the value to its text even if the box orders
        // its rows differently from stateBits.
        m_wndStateBox.SetItemData(m_wndStateBox.AddString(state.text), state.value);
    }
    m_wndStateBox.SetCurSel(0);
}

void CMainFrame::DockBars() {
    EnableDocking(ui::CBRS_ALIGN_ANY);
    m_wndMainBar.EnableDocking(ui::CBRS_ALIGN_ANY);
    m_wndObjectBar.EnableDocking(ui::CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMainBar);
    // Placed against the main bar, so the main bar is docked first. The parameter and auxiliary
    // bars below follow the same order.
    DockControlBarRightOf(&m_wndObjectBar, &m_wndMainBar);
    m_wndAuxBar.EnableDocking(ui::CBRS_ALIGN_ANY);
    m_wndParaBar.EnableDocking(ui::CBRS_ALIGN_ANY);
    DockControlBar(&m_wndParaBar);
    DockControlBarRightOf(&m_wndAuxBar, &m_wndParaBar);
}

bool CMainFrame::CreateSymbolBar() {
    if (!m_wndSymbolBar.Create(this, IDW_SYMBOLBAR, "Symbol Manager", ui::Size(141, 490),
                               ui::CBRS_LEFT | ui::CBRS_GRIPPER)) {
        TRACE("Failed to create symbol bar\n");
        return false;
    }
    EnableDockingSizeBar(ui::CBRS_ALIGN_ANY, 0);
    m_wndSymbolBar.EnableDocking(ui::CBRS_ALIGN_LEFT);
    DockSizeBar(&m_wndSymbolBar);
    m_wndSymbolBar.menuEnabled = 1;
    m_wndSymbolBar.ShowWindow(ui::SW_SHOW);
    return true;
}

void CMainFrame::OnTimer(unsigned nIDEvent) {
    m_animateIcon.ShowNextImage();
    CCJFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnClose() {
    // Cancelled is the one outcome that keeps the window open. The library is released after this
    // call because saving goes through the same CSymbolManager instance.
    if (SaveCurrentSymbol(true) == SaveOutcome::Cancelled) {
        return;
    }
    CSymbolManager::Release();
    CCJFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
    // Zero marks a timer that isn't running, so clearing the id keeps the timer from being killed
    // twice.
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    CCJFrameWnd::OnDestroy();
}
