#pragma once

#include <ui/CommandTarget.h>
#include <ui/Message.h>
#include <ui/Rect.h>
#include <ui/Styles.h>

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QEvent;

namespace ui {

class DC;
class FrameWnd;
class Menu;

// Mouse-message key flags.
constexpr unsigned MK_LBUTTON = 0x01;
constexpr unsigned MK_RBUTTON = 0x02;
constexpr unsigned MK_SHIFT = 0x04;
constexpr unsigned MK_CONTROL = 0x08;
constexpr unsigned MK_MBUTTON = 0x10;

// A window: the C++ object that owns a Qt widget and receives its events as window-system style
// handlers. The default widget paints itself into a retained surface (a QImage): invalidated areas are
// repainted there by OnPaint, and a ClientDC draws into the same surface at once.
//
// Ownership: the object owns its widget and deletes it on destruction. A widget destroyed first (its
// parent went away, DestroyWindow) calls PostNcDestroy, where frames delete their object.
class Wnd : public CommandTarget {
public:
    Wnd();
    ~Wnd() override;

    // Creates a self-painting window, a child of parent (a top-level window when parent is null) at
    // rect (parent client coordinates) with control id `id`. Runs OnCreate; -1 from it destroys the
    // window again and gives false. Extended styles (edges) are accepted; the window draws its own edge.
    bool Create(Wnd* parent, const Rect& rect, unsigned id, DWORD style = WS_CHILD | WS_VISIBLE,
                DWORD exStyle = 0);
    // Creates a borderless pop-up owned by `owner`, at rect in screen coordinates, shown without activation.
    bool CreatePopup(Wnd* owner, const Rect& screenRect);
    // Destroys the widget (OnDestroy, then PostNcDestroy). False when there is none.
    bool DestroyWindow();

    // The widget, null before creation and after destruction.
    QWidget* GetWidget() const { return widget; }
    // True while the window exists.
    bool IsWindow() const { return widget != nullptr; }
    // The Wnd that owns `widget` (or its nearest ancestor widget with one); null when none.
    static Wnd* FromWidget(QWidget* widget);

    // The control id given at creation (0 for top-level windows).
    unsigned GetDlgCtrlID() const { return ctrlId; }
    void SetDlgCtrlID(unsigned id) { ctrlId = id; }
    // The Wnd of the parent widget; null for top-level windows.
    Wnd* GetParent() const;
    // The owner receives the window's notifications; the parent unless set.
    Wnd* GetOwner() const;
    void SetOwner(Wnd* owner) { ownerWnd = owner; }
    // The frame window this window lies in (itself when it is a frame); null when none.
    FrameWnd* GetParentFrame() const;

    // The widget children are placed in and client operations (GetClientRect, painting, ClientDC) act on:
    // the window's own widget, or that of the client window set with SetClientWindow.
    QWidget* GetClientWidget() const;

    // Geometry, in pixels.
    Rect GetClientRect() const;
    Rect GetWindowRect() const; // screen coordinates
    void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
    void MoveWindow(const Rect& rect, bool repaint = true);
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    Rect ClientToScreen(const Rect& r) const;
    Rect ScreenToClient(const Rect& r) const;

    // Shows or hides by a show command (SW_SHOW, SW_SHOWNORMAL, SW_HIDE, ...); true when it was visible.
    bool ShowWindow(int showCommand);
    // The last show command given to ShowWindow, -1 before the first.
    int GetLastShowCommand() const { return lastShowCommand; }
    bool IsWindowVisible() const;
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetFocus();

    // Marks the whole client area (or rect) for repainting; erase fills it with the background first.
    void Invalidate(bool erase = true);
    void InvalidateRect(const Rect& rect, bool erase = true);
    // Repaints the invalid area into the surface now.
    void UpdateWindow();
    // Logical units of a zoomed or scrolled window: device = origin + scale * logical. With a mapping set,
    // the mouse handlers get logical points, InvalidateRect takes a logical rectangle (Invalidate still
    // means the whole client area) and a ClientDC draws in logical units; OnPaint's context stays in
    // device pixels until PrepareLogicalDC. Identity (origin 0, scale 1) by default.
    void SetLogicalMapping(Point origin, double scale);
    Point GetLogicalOrigin() const { return logicalOrigin; }
    double GetLogicalScale() const { return logicalScale; }
    // The logical point of device pixel device (rounded down), and the device pixels a logical rectangle
    // covers.
    Point DeviceToLogical(Point device) const;
    Rect LogicalToDevice(const Rect& logical) const;
    // The device pixel of logical point logical (its top-left corner, rounded down).
    Point LogicalToDevice(Point logical) const;
    // Makes dc draw in this window's logical units.
    void PrepareLogicalDC(DC& dc) const;
    // The retained surface of a self-painting window (null image for other windows). Pending invalid
    // areas are not painted by reading it: call UpdateWindow first.
    const QImage& GetSurface() const { return clientWnd ? clientWnd->GetSurface() : surface; }
    // Background colour used for erasing; white unless set.
    void SetEraseColor(unsigned color);

    // Sends all mouse input to this window until ReleaseCapture.
    void SetCapture();
    static void ReleaseCapture();
    static Wnd* GetCapture();
    // Sets the widget's cursor (call from OnSetCursor).
    void SetCursor(const QCursor& cursor);

    // Starts timer `id` (replacing one with the same id) firing OnTimer every `elapseMs`; returns id,
    // 0 on failure.
    unsigned SetTimer(unsigned id, unsigned elapseMs);
    bool KillTimer(unsigned id);
    // True while timer `id` runs.
    bool IsTimerRunning(unsigned id) const;
    // Delivers one tick of running timer `id` now, as its next firing would (tests step timers by hand);
    // false when no such timer runs.
    bool FireTimer(unsigned id);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ui::SendMessage(this, message, wParam, lParam);
    }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ui::PostMessage(this, message, wParam, lParam);
    }
    // Sets the window's big or small icon and returns the previous one of that kind. The window carries
    // (and the window system shows) its big icon, or its small icon while no big icon is set.
    QIcon SetIcon(const QIcon& icon, bool big = true);
    // The window's system menu: items appended here are offered with the window's own items (a right
    // click on the window's background shows them) and reach OnSysCommand. Never null.
    Menu* GetSystemMenu();

    // A message box owned by this window; caption defaults to the application name (string 57344).
    int MessageBox(const std::string& text, const std::string& caption = {}, unsigned type = 0);

    // Handles a message: mapped handlers first, then WM_COMMAND (routed), WM_CLOSE, key messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees key messages of this window and its children before the key table and normal handling;
    // true swallows the message.
    virtual bool PreTranslateMessage(Msg& msg);

    // Framework internals: the widget calls these.
    virtual bool DispatchQtEvent(QEvent* event);
    void PaintSurfaceTo(QWidget* target, const QRegion& region);
    void WidgetDestroyed(QWidget* gone);
    bool PaintsItself() const { return retained; }
    // The surface a ClientDC draws on, sized to the window; null for windows that do not paint themselves.
    QImage* DrawingSurface();
    // Shows what was drawn on the surface (a ClientDC calls it when done).
    void SurfaceChanged();

protected:
    // Hands the client area to another window (a bar whose inside is a child window).
    void SetClientWindow(Wnd* client) { clientWnd = client; }

    // Maps message to a handler returning its answer.
    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

    // Makes the widget; the default is a plain self-painting window. Subclasses return a WindowHost<Q>.
    virtual QWidget* CreateWidget(QWidget* parent);
    // Called once the widget exists; -1 makes creation fail.
    virtual int OnCreate() { return 0; }
    virtual void OnDestroy() {}
    // Called after the widget is gone; a frame deletes itself here.
    virtual void PostNcDestroy() {}
    // Repaints the invalid area; dc is clipped to it.
    virtual void OnPaint(DC& dc);
    virtual void OnSize(unsigned type, int cx, int cy);
    virtual void OnLButtonDown(unsigned flags, Point point);
    virtual void OnLButtonUp(unsigned flags, Point point);
    virtual void OnLButtonDblClk(unsigned flags, Point point);
    virtual void OnRButtonDown(unsigned flags, Point point);
    virtual void OnRButtonUp(unsigned flags, Point point);
    virtual void OnMouseMove(unsigned flags, Point point);
    // The wheel turned over the window: `delta` in 120ths of a notch (positive away from the user), flags
    // MK_*, point in screen coordinates. True when handled; the default does nothing and answers false.
    virtual bool OnMouseWheel(unsigned flags, short delta, Point point);
    // Before each mouse move: set a cursor with SetCursor and answer true, or false for the arrow.
    virtual bool OnSetCursor();
    virtual void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags);
    virtual void OnSysKeyDown(unsigned vk, unsigned repeat, unsigned flags);
    virtual void OnSysKeyUp(unsigned vk, unsigned repeat, unsigned flags);
    virtual void OnChar(unsigned ch, unsigned repeat, unsigned flags);
    virtual void OnTimer(unsigned id);
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    // The close box or WM_CLOSE; the default destroys the window.
    virtual void OnClose();
    // The application gained or lost the activation (every top-level window and pop-up hears it).
    virtual void OnActivateApp(bool active);
    // A system-menu command (WM_SYSCOMMAND); the default handles SC_CLOSE.
    virtual void OnSysCommand(unsigned id, LPARAM lParam);

    // Subclasses that make their own widget call this from CreateWidget's caller path.
    bool FinishCreate(QWidget* made, unsigned id, DWORD style);

private:
    void invalidateDevice(const Rect& rect, bool erase);
    bool dispatchMouse(QEvent* event);
    bool deletionMustWait() const;
    bool dispatchKey(QEvent* event);
    void repaintSurface();
    void placeOuter();
    void resizeSurface();

    QPointer<QWidget> widget;
    QPointer<QWidget> pendingWidget; // destroyed, deletion deferred
    unsigned ctrlId = 0;
    Wnd* ownerWnd = nullptr;
    int lastShowCommand = -1;
    bool retained = false;
    Point logicalOrigin;
    double logicalScale = 1.0;
    int dispatchDepth = 0;
    int keyPreTranslated = 0; // the Qt key whose ShortcutOverride ran PreTranslateMessage, 0 none
    bool keySwallowed = false;
    QImage surface;
    QRegion invalid;
    QRegion eraseArea;
    unsigned eraseColor = 0xffffff;
    std::map<int, unsigned> timers; // Qt timer id -> our id
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messageMap;
    std::unique_ptr<Menu> systemMenu;
    QIcon bigIcon;
    QIcon smallIcon;
    Wnd* clientWnd = nullptr;
    std::optional<Rect> outerPlacement;
};

} // namespace ui
