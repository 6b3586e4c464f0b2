/*
 * Runs a top-level window: builds the Qt main window with its menu and shortcuts, keeps track of
 * attached views and control bars, and routes commands. LoadFrame and CreateFrame both start
 * creation through Create, with CreateWidget supplying the widget and OnCreate the client view.
 * Menu items and shortcuts end in RouteCommand, which tries the active view, then the frame, then
 * the application; RouteUpdate asks in the same order for a command's state. PostNcDestroy cuts
 * the links to template, application, bars and views before the object may delete itself.
 */
#include "ui/FrameWnd.h"

#include "Convert.h"
#include "ui/ControlBar.h"
#include "ui/DocTemplate.h"
#include "ui/DockSide.h"
#include "ui/Document.h"
#include "ui/Resources.h"
#include "ui/StatusBar.h"
#include "ui/ToolBar.h"
#include "ui/View.h"
#include "ui/VirtualKeys.h"
#include "ui/WinApp.h"
#include "ui/WindowHost.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QThread>
#include <QToolBar>

namespace ui {

namespace {

QKeySequence sequenceOf(const Accel& a) {
    int key = QtKeyFromVirtualKey(a.key);
    if (a.flags & FCONTROL)
        key |= Qt::ControlModifier;
    if (a.flags & FSHIFT)
        key |= Qt::ShiftModifier;
    if (a.flags & FALT)
        key |= Qt::AltModifier;
    return QKeySequence(key);
}

std::string firstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

} // namespace

FrameWnd::FrameWnd() {
    // The command id is also the control id of the bar, so one pair of handlers serves both bars.
    // Without such a bar the command does nothing and its update disables it.
    for (unsigned id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        MapCommand(id, [this, id] {
            if (ControlBar* bar = GetControlBar(id))
                ShowControlBar(bar, !bar->IsWindowVisible(), false);
        });
        MapUpdate(id, [this, id](CmdUI& c) {
            ControlBar* bar = GetControlBar(id);
            c.Enable(bar != nullptr);
            c.SetCheck(bar && bar->IsWindowVisible());
        });
    }
}

FrameWnd::~FrameWnd() {
    detachAll();
}

// Runs from PostNcDestroy and again from the destructor, where the lists may already be empty.
// Bars and views are told to detach but are not deleted. DetachFrame must not call
// RemoveControlBar or RemoveView on this frame, since that would change the list being walked.
void FrameWnd::detachAll() {
    for (ControlBar* bar : bars)
        bar->DetachFrame();
    bars.clear();
    for (View* view : views)
        view->DetachFrame();
    views.clear();
    activeView = nullptr;
}

void FrameWnd::AddView(View* view) {
    if (std::find(views.begin(), views.end(), view) == views.end())
        views.push_back(view);
}

void FrameWnd::RemoveView(View* view) {
    std::erase(views, view);
    // Commands are routed through activeView first, so it must not keep pointing to a view that
    // has left.
    if (activeView == view)
        activeView = nullptr;
}

QWidget* FrameWnd::CreateWidget(QWidget* parent) {
    if (WinApp* app = AfxGetApp())
        app->HookIdle();
    auto* window = new WindowHost<QMainWindow>(this, parent);
    // A widget with a parent would otherwise be embedded in it; the flag keeps this one a separate
    // window.
    if (parent)
        window->setWindowFlags(Qt::Window);
    // Closing must leave the widget in place, because OnClose ends the window through
    // DestroyWindow.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (initialCx > 0 && initialCy > 0)
        window->resize(initialCx, initialCy);
    if (resourceId) {
        window->setWindowTitle(toQString(firstLine(LoadString(resourceId))));
        QIcon icon = LoadIcon(resourceId);
        if (!icon.isNull())
            window->setWindowIcon(icon);
        loadMenu(window, resourceId);
        loadKeyTable(window, resourceId);
    }
    return window;
}

bool FrameWnd::LoadFrame(unsigned id, DWORD style, Wnd* parent, CreateContext* context) {
    // These members are set before Create because creation reads them: CreateWidget takes title,
    // icon, menu and shortcuts from resourceId, and OnCreate passes createContext on.
    resourceId = id;
    createContext = context;
    if (context)
        docTemplate = context->m_pTemplate;
    // A failed creation destroys the window, and with it this object: touch no member afterwards.
    if (!Create(parent, Rect(), id, style & ~WS_CHILD))
        return false;
    // The context can be a local variable of the caller, as in DocTemplate::OpenDocumentFile, so
    // its address is not kept after creation.
    createContext = nullptr;
    return true;
}

bool FrameWnd::CreateFrame(const std::string& title, const Rect& rect, Wnd* parent) {
    // Stops PostNcDestroy from deleting this object if creation fails. The frame then stays with
    // the caller, and the member can still be reset after Create.
    keepOnFailure = true;
    bool created = Create(parent, Rect(), 0, WS_OVERLAPPEDWINDOW);
    keepOnFailure = false;
    if (!created)
        return false;
    SetWindowText(title);
    // A null rectangle leaves the window with the placement it got during creation.
    if (!rect.IsRectNull())
        MoveWindow(rect, false);
    return true;
}

int FrameWnd::OnCreate() {
    return OnCreateClient(createContext) ? 0 : -1;
}

bool FrameWnd::OnCreateClient(CreateContext* context) {
    // Without a context or a template there is no view to make, and the frame is created without
    // one.
    if (!context || !context->m_pTemplate)
        return true;
    View* view = context->m_pTemplate->CreateView(this);
    if (!view)
        return false;
    view->SetDocument(context->m_pCurrentDoc);
    return true;
}

void FrameWnd::loadMenu(QMainWindow* window, unsigned id) {
    const MenuTemplate* tmpl = FindMenu(id);
    if (!tmpl)
        return;
    QMenuBar* bar = window->menuBar();
    // A std::function lets the lambda call itself for nested popups. Its captures by reference
    // hold only while loadMenu runs, so the slots connected inside capture this and plain values
    // instead.
    std::function<void(QMenu*, const MenuTemplate&)> fill = [&](QMenu* menu, const MenuTemplate& items) {
        for (const MenuItem& item : items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
            } else if (item.IsPopup()) {
                QMenu* sub = menu->addMenu(toQString(item.text));
                QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub] { updateMenu(sub); });
                fill(sub, item.items);
            } else {
                QAction* a = menu->addAction(toQString(item.text));
                unsigned cmd = item.id;
                // updateMenu finds the command through this data and skips actions that have none.
                a->setData(cmd);
                QObject::connect(a, &QAction::triggered, a, [this, cmd] { RouteCommand(cmd); });
            }
        }
    };
    for (const MenuItem& top : *tmpl) {
        if (top.IsPopup()) {
            QMenu* menu = bar->addMenu(toQString(top.text));
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { updateMenu(menu); });
            fill(menu, top.items);
        } else if (!top.IsSeparator()) {
            QAction* a = bar->addAction(toQString(top.text));
            unsigned cmd = top.id;
            QObject::connect(a, &QAction::triggered, a, [this, cmd] { RouteCommand(cmd); });
        }
    }
}

void FrameWnd::updateMenu(QMenu* menu) {
    // Runs each time the menu is about to show, so states are asked for at that moment. Submenus
    // are skipped because their own aboutToShow refreshes them.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->menu() || !a->data().isValid())
            continue;
        CommandState s = QueryCommandState(a->data().toUInt());
        a->setEnabled(s.enabled);
        // An item becomes checkable when first reported as checked and stays so. Qt flips the mark
        // of a checkable item on a click; the next opening overwrites it with the state reported
        // here.
        a->setCheckable(s.checked || a->isCheckable());
        a->setChecked(s.checked);
        if (s.text)
            a->setText(toQString(*s.text));
    }
}

void FrameWnd::loadKeyTable(QMainWindow* window, unsigned id) {
    keyTable = FindKeyTable(id);
    if (!keyTable)
        return;
    for (const Accel& a : *keyTable) {
        // The window is the parent and deletes the shortcuts with itself.
        auto* shortcut = new QShortcut(sequenceOf(a), window);
        shortcut->setContext(Qt::WindowShortcut);
        unsigned cmd = a.cmd;
        QObject::connect(shortcut, &QShortcut::activated, window, [this, cmd] { RouteCommand(cmd); });
    }
}

unsigned FrameWnd::FindAccelerator(unsigned flags, unsigned vk) const {
    if (!keyTable)
        return 0;
    // The modifiers must match exactly: Ctrl+Shift+S does not find an entry for Ctrl+S. Other flag
    // bits are ignored, and 0 means no entry.
    const unsigned mods = FCONTROL | FSHIFT | FALT;
    for (const Accel& a : *keyTable) {
        if (a.key == vk && (a.flags & mods) == (flags & mods))
            return a.cmd;
    }
    return 0;
}

QMenu* FrameWnd::GetMenuPopup(int position) const {
    QMainWindow* w = GetMainWindow();
    // menuWidget() is checked first because menuBar() would create an empty menu bar where there
    // is none.
    if (!w || !w->menuWidget())
        return nullptr;
    auto actions = w->menuBar()->actions();
    if (position < 0 || position >= actions.size())
        return nullptr;
    return actions[position]->menu();
}

int FrameWnd::GetMenuPopupCount() const {
    QMainWindow* w = GetMainWindow();
    return w && w->menuWidget() ? int(w->menuBar()->actions().size()) : 0;
}

QMainWindow* FrameWnd::GetMainWindow() const {
    return qobject_cast<QMainWindow*>(GetWidget());
}

void FrameWnd::SetActiveView(View* view) {
    activeView = view;
}

void FrameWnd::OnUpdateFrameTitle() {
    Document* doc = GetActiveDocument();
    if (!doc || !GetWidget())
        return;
    // A document titled a.txt and a resource string starting with the line Editor give "a.txt -
    // Editor".
    SetWindowText(doc->GetTitle() + " - " + firstLine(LoadString(resourceId)));
}

Document* FrameWnd::GetActiveDocument() const {
    return activeView ? activeView->GetDocument() : nullptr;
}

void FrameWnd::EnableDocking(DWORD sides) {
    dockingSides = sides;
}

void FrameWnd::AddControlBar(ControlBar* bar) {
    if (std::find(bars.begin(), bars.end(), bar) == bars.end())
        bars.push_back(bar);
}

void FrameWnd::RemoveControlBar(ControlBar* bar) {
    std::erase(bars, bar);
}

ControlBar* FrameWnd::GetControlBar(unsigned id) const {
    for (ControlBar* bar : bars) {
        if (bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

void FrameWnd::DockControlBar(ControlBar* bar, DWORD side) {
    QMainWindow* w = GetMainWindow();
    auto* tb = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
    if (!w || !tb)
        return;
    // Side 0 takes the side from the bar's own style; if that names none either, the bar goes to
    // the top.
    Qt::ToolBarArea area = ToolBarAreaOf(side ? side : bar->GetBarStyle());
    bool rowTaken = false;
    for (QToolBar* other : w->findChildren<QToolBar*>()) {
        if (other != tb && w->toolBarArea(other) == area && !other->isHidden())
            rowTaken = true;
    }
    // A visible bar already in the area sends this one to a new row. Hidden bars do not count.
    if (rowTaken)
        w->addToolBarBreak(area);
    w->addToolBar(area, tb);
}

void FrameWnd::DockControlBarRightOf(ControlBar* bar, ControlBar* left) {
    QMainWindow* w = GetMainWindow();
    auto* tb = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
    auto* lt = left ? qobject_cast<QToolBar*>(left->GetWidget()) : nullptr;
    if (!w || !tb || !lt || tb == lt)
        return;
    // Qt inserts only before a bar: put the bar before `left`, then `left` back before it, so the pair
    // stands in left's place on its row with the bar right after it.
    const bool hidden = tb->isHidden(), leftHidden = lt->isHidden();
    w->insertToolBar(lt, tb);
    w->insertToolBar(tb, lt);
    // Both bars get back the visibility read before the moves, so rearranging them does not show
    // or hide either.
    tb->setHidden(hidden);
    lt->setHidden(leftHidden);
}

// The last argument is ignored: the change takes effect at once.
void FrameWnd::ShowControlBar(ControlBar* bar, bool show, bool) {
    if (bar && bar->GetWidget())
        bar->GetWidget()->setVisible(show);
    RecalcLayout();
}

void FrameWnd::RecalcLayout() {
    if (QMainWindow* w = GetMainWindow())
        w->updateGeometry();
}

bool FrameWnd::RouteCommand(unsigned id, unsigned code) {
    if (activeView && activeView->RouteCommand(id, code))
        return true;
    if (HandleCommand(id, code))
        return true;
    WinApp* app = AfxGetApp();
    return app && app->RouteCommand(id, code);
}

bool FrameWnd::RouteUpdate(CmdUI& cmdUI) {
    if (activeView && activeView->RouteUpdate(cmdUI))
        return true;
    if (HandleUpdate(cmdUI))
        return true;
    WinApp* app = AfxGetApp();
    return app && app->RouteUpdate(cmdUI);
}

CommandState FrameWnd::QueryCommandState(unsigned id) {
    CmdUI c(id);
    // When nothing answers the update, m_bAutoMenuEnable decides: set, the command is disabled;
    // cleared, it is enabled.
    if (!RouteUpdate(c))
        c.enabled = !m_bAutoMenuEnable;
    return {c.enabled, c.checked, c.text};
}

void FrameWnd::UpdateControlBars() {
    for (ControlBar* bar : bars)
        bar->OnUpdateCmdUI(this);
}

StatusBar* FrameWnd::GetStatusBar() const {
    for (ControlBar* bar : bars) {
        if (auto* sb = dynamic_cast<StatusBar*>(bar))
            return sb;
    }
    return nullptr;
}

void FrameWnd::SetMessageText(const std::string& text) {
    if (StatusBar* sb = GetStatusBar())
        sb->SetPaneText(0, text);
}

void FrameWnd::SetMessageText(unsigned stringId) {
    SetMessageText(firstLine(LoadString(stringId)));
}

void FrameWnd::OnClose() {
    DestroyWindow();
}

void FrameWnd::PostNcDestroy() {
    // The template hears of it first, so that it does not keep a pointer to a frame that may be
    // deleted below.
    if (docTemplate)
        docTemplate->FrameDestroyed(this);
    WinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // Losing the main window ends the program's event loop, but only if one is running in this
        // thread.
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    }
    detachAll();
    // Must stay last, as no member may be touched after it. With m_bAutoDelete off, or while
    // CreateFrame is still creating, the object stays with its owner.
    if (m_bAutoDelete && !keepOnFailure)
        delete this;
}

} // namespace ui
