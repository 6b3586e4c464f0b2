#pragma once

#include <ui/CmdUI.h>
#include <ui/Ids.h>
#include <ui/KeyTable.h>
#include <ui/Wnd.h>

#include <QIcon>

#include <vector>

class QMainWindow;
class QMenu;

namespace ui {

class ControlBar;
class DocTemplate;
class Document;
class StatusBar;
class View;

// What a document template hands the frame it creates, so that OnCreateClient can build the view.
struct CreateContext {
    DocTemplate* m_pTemplate = nullptr;
    Document* m_pCurrentDoc = nullptr;
};

// A top-level frame window on QMainWindow: menu bar, key table, control bars docked on its sides and a
// client view. Commands are routed to the active view (and its document), then the frame, then the
// application. Create frames with new: a destroyed frame deletes itself, and a failed LoadFrame too.
// Standard commands: ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR show or hide the bar with that id (checked
// while visible).
class FrameWnd : public Wnd {
public:
    FrameWnd();
    ~FrameWnd() override;

    // Creates the window from resource id: menu id, key table id, icon id and title (first line of string
    // id) and runs OnCreate (which builds the client area through OnCreateClient). The window stays
    // hidden until ShowWindow. False when creation failed; the frame object is then deleted.
    virtual bool LoadFrame(unsigned resourceId, DWORD style = WS_OVERLAPPEDWINDOW, Wnd* parent = nullptr,
                           CreateContext* context = nullptr);
    // Creates a frame without resources: title, placement (Qt's default when empty), no menu. A failure
    // only returns false (the object stays), so it may be called from a constructor.
    bool CreateFrame(const std::string& title, const Rect& rect = {}, Wnd* parent = nullptr);

    // The window size set before LoadFrame's OnCreate (PreCreateWindow's cx / cy); 0 keeps Qt's default.
    void SetInitialSize(int cx, int cy) { initialCx = cx, initialCy = cy; }

    View* GetActiveView() const { return activeView; }
    void SetActiveView(View* view);
    Document* GetActiveDocument() const;

    // Docking: which sides accept bars (CBRS_ALIGN_*).
    void EnableDocking(DWORD sides);
    DWORD GetDockingSides() const { return dockingSides; }
    // Docks a bar on a side (CBRS_ALIGN_TOP, ...; 0 = the side in its style), in a new row of that side.
    void DockControlBar(ControlBar* bar, DWORD side = 0);
    // Docks a bar in the same row as `left`, just after it.
    void DockControlBarRightOf(ControlBar* bar, ControlBar* left);
    // Shows or hides a bar and lays the frame out again (delay is accepted and ignored).
    void ShowControlBar(ControlBar* bar, bool show, bool delay);
    ControlBar* GetControlBar(unsigned id) const;
    const std::vector<ControlBar*>& GetControlBars() const { return bars; }
    void RecalcLayout();

    // Routing: active view (and document), this frame, the application.
    bool RouteCommand(unsigned id, unsigned code = 0) override;
    bool RouteUpdate(CmdUI& cmdUI) override;
    // Runs the update rules of `id` now and returns the state (what a menu item or button would show).
    CommandState QueryCommandState(unsigned id);
    // Runs the update rules of every tool bar button now (idle time does the same).
    void UpdateControlBars();

    // The menu bar's popups, for tests and for update rules (null when the frame has no menu).
    QMenu* GetMenuPopup(int position) const;
    int GetMenuPopupCount() const;

    // Titles the window "document title - application title" (the first line of the frame's string)
    // while it shows a document.
    void OnUpdateFrameTitle();

    // The status bar's first pane text (fly-by help shows command prompts there).
    void SetMessageText(const std::string& text);
    void SetMessageText(unsigned stringId);
    StatusBar* GetStatusBar() const;

    // The key table loaded by LoadFrame (null when none).
    const KeyTable* GetKeyTable() const { return keyTable; }
    // The command a key table binds to (FCONTROL/FSHIFT/FALT flags, virtual key); 0 when none.
    unsigned FindAccelerator(unsigned flags, unsigned vk) const;

    QMainWindow* GetMainWindow() const;

    // Frames delete themselves when destroyed; set false for a frame held by value.
    bool m_bAutoDelete = true;
    // Commands without any handler are disabled in menus and bars.
    bool m_bAutoMenuEnable = true;

    // Framework internal: bars register with their frame.
    void AddControlBar(ControlBar* bar);
    void RemoveControlBar(ControlBar* bar);
    void ForgetTemplate() { docTemplate = nullptr; }
    void AddView(View* view);
    void RemoveView(View* view);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Builds the client area: with a document template context, its view. Override to make the view
    // yourself; false makes creation fail.
    virtual bool OnCreateClient(CreateContext* context);
    // The default builds the client area (-1 when OnCreateClient fails).
    int OnCreate() override;
    void PostNcDestroy() override;
    void OnClose() override;

private:
    void loadMenu(QMainWindow* window, unsigned id);
    void loadKeyTable(QMainWindow* window, unsigned id);
    void updateMenu(QMenu* menu);

    unsigned resourceId = 0;
    const KeyTable* keyTable = nullptr;
    DocTemplate* docTemplate = nullptr;
    View* activeView = nullptr;
    CreateContext* createContext = nullptr;
    DWORD dockingSides = 0;
    std::vector<ControlBar*> bars;
    std::vector<View*> views;
    void detachAll();
    int initialCx = 0, initialCy = 0;
    bool keepOnFailure = false;
};

} // namespace ui
