/*
 * Gives a Win32-style window object its life on a Qt widget. Qt events enter through
 * DispatchQtEvent and end in the On... handlers; message events take the way through WindowProc.
 * Retained windows draw into a stored image, whose invalid parts are repaired before it is copied
 * to the screen. `dispatchDepth` counts the handlers in progress, so that a window destroyed from
 * inside one is deleted later; either way WidgetDestroyed then clears the state and calls
 * PostNcDestroy.
 */
#include "ui/Wnd.h"

#include "Activation.h"
#include "Convert.h"
#include "MessageEvent.h"
#include "WindowSystem.h"
#include "ui/DC.h"
#include "ui/FrameWnd.h"
#include "ui/Menu.h"
#include "ui/Prompter.h"
#include "ui/VirtualKeys.h"
#include "ui/WinApp.h"
#include "ui/WindowHost.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimerEvent>
#include <QWheelEvent>

namespace ui {

namespace {

// At most one window holds the mouse; a window that goes away has to clear this pointer if it is
// the holder.
Wnd* captureWnd = nullptr;

unsigned mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// Keys pressed with Alt held (and no Ctrl), and Alt itself, are system keys.
bool isSystemKey(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Alt)
        return true;
    return (k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier);
}

// The message a Qt key event stands for.
Msg keyMessage(const QKeyEvent* k, bool press) {
    Msg m;
    bool sys = isSystemKey(k);
    m.message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = VirtualKeyFromQt(k->key());
    // Bit 30 marks an auto-repeated key. Handlers get lParam shifted right by 16, so they find it
    // as bit 14 of their flags.
    m.lParam = k->isAutoRepeat() ? (1 << 30) : 0;
    return m;
}

// Offers a key message to `start` and its ancestors; true when one of them swallowed it.
bool preTranslate(Wnd* start, Msg& msg) {
    // Climbs the Qt parents from the inside out: the nearest window is asked first, and widgets
    // without a Wnd are passed over.
    for (QWidget* w = start ? start->GetWidget() : nullptr; w; w = w->parentWidget()) {
        auto* host = dynamic_cast<WindowHostBase*>(w);
        if (host && host->Owner() && host->Owner()->PreTranslateMessage(msg))
            return true;
    }
    return false;
}

} // namespace

Wnd::Wnd() = default;

Wnd::~Wnd() {
    if (captureWnd == this)
        captureWnd = nullptr;
    // A widget may outlive this object when its deletion is deferred, so its host has to let go of
    // the object first.
    if (pendingWidget) {
        if (auto* host = dynamic_cast<WindowHostBase*>(pendingWidget.data()))
            host->Detach();
    }
    if (widget) {
        if (auto* host = dynamic_cast<WindowHostBase*>(widget.data()))
            host->Detach();
        QWidget* w = widget;
        widget = nullptr;
        // Inside a handler the widget is still in use further up the call stack, so its deletion
        // is left to the event loop.
        if (dispatchDepth > 0)
            w->deleteLater();
        else
            delete w;
    }
}

Wnd* Wnd::FromWidget(QWidget* w) {
    // Begins with the widget itself, so a plain Qt child leads to the window around it, and a
    // detached host is passed over.
    for (; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<WindowHostBase*>(w); host && host->Owner())
            return host->Owner();
    }
    return nullptr;
}

QWidget* Wnd::CreateWidget(QWidget* parent) {
    // An override that does not set this, such as the tool bar's, gets no stored surface and
    // leaves painting to its own Qt widget.
    retained = true;
    return new WindowHost<QWidget>(this, parent);
}

bool Wnd::Create(Wnd* parent, const Rect& rect, unsigned id, DWORD style, DWORD exStyle) {
    (void)exStyle;
    if (widget)
        return false;
    QWidget* made = CreateWidget(parent ? parent->GetClientWidget() : nullptr);
    if (!made)
        return false;
    // Set before FinishCreate, because the surface code and OnCreate already work through it.
    widget = made;
    // A null rectangle leaves the placement to Qt, as for bars and views that a main window lays
    // out.
    if (!rect.IsRectNull())
        made->setGeometry(toQRect(rect));
    return FinishCreate(made, id, style);
}

bool Wnd::CreatePopup(Wnd* owner, const Rect& screenRect) {
    if (widget)
        return false;
    QWidget* ownerWidget = owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
    QWidget* made = CreateWidget(ownerWidget);
    if (!made)
        return false;
    widget = made;
    // A tool-tip kind of window is never activated by the window system (an override-redirect window on X).
    made->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    made->setAttribute(Qt::WA_ShowWithoutActivating);
    made->setGeometry(toQRect(screenRect));
    return FinishCreate(made, 0, WS_VISIBLE);
}

// Common end of Create and CreatePopup. The id and the surface are ready before OnCreate runs, and
// the window is shown only after OnCreate has accepted.
bool Wnd::FinishCreate(QWidget* made, unsigned id, DWORD style) {
    HookApplicationActivation();
    ctrlId = id;
    if (retained) {
        made->setMouseTracking(true);
        // PaintSurfaceTo covers the region with the stored image, so Qt need not clear the
        // background first.
        made->setAttribute(Qt::WA_OpaquePaintEvent);
        made->setFocusPolicy(Qt::StrongFocus);
        resizeSurface();
    }
    if (style & WS_DISABLED)
        made->setEnabled(false);
    // While the count is raised, a DestroyWindow called in OnCreate only schedules the deletion,
    // so the widget outlives the call.
    dispatchDepth++;
    int created = OnCreate();
    dispatchDepth--;
    if (created == -1) {
        // PostNcDestroy may delete this object, so no member is touched afterwards.
        DestroyWindow();
        return false;
    }
    // A child is shown directly; a top-level window goes through ShowWindow, which also records
    // the show command.
    if ((style & WS_VISIBLE) && made->parentWidget() && !made->isWindow())
        made->show();
    else if ((style & WS_VISIBLE) && made->isWindow())
        ShowWindow(SW_SHOW);
    return true;
}

bool Wnd::DestroyWindow() {
    if (!widget)
        return false;
    dispatchDepth++;
    // Runs while the widget, its timers and its children still exist, so an override can still use
    // them.
    OnDestroy();
    dispatchDepth--;
    for (auto& [qtId, id] : timers)
        widget->killTimer(qtId);
    timers.clear();
    if (captureWnd == this)
        ReleaseCapture();
    QWidget* w = widget;
    // From here on the window counts as gone: `widget` is free for a new Create, while
    // `pendingWidget` remembers the old one until Qt deletes it.
    if (deletionMustWait()) {
        w->hide();
        widget = nullptr;
        pendingWidget = w;
        w->deleteLater(); // ~WindowHost calls WidgetDestroyed -> PostNcDestroy
        return true;
    }
    // WidgetDestroyed and PostNcDestroy run inside this delete and may end this object too, so
    // nothing but the return follows.
    delete w;
    return true;
}

// Deleting a widget while it, or a widget inside it, is handling an event would pull the floor away: with
// the event loop running (every call comes from some event) or while such a dispatch is known, defer it.
bool Wnd::deletionMustWait() const {
    if (dispatchDepth > 0 || QThread::currentThread()->loopLevel() > 0)
        return true;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* host = dynamic_cast<WindowHostBase*>(child);
        if (host && host->Owner() && host->Owner()->dispatchDepth > 0)
            return true;
    }
    return false;
}

void Wnd::WidgetDestroyed(QWidget* gone) {
    if (pendingWidget == gone)
        pendingWidget = nullptr;
    // Going on would clear the new window's timers and capture, and PostNcDestroy could delete the
    // object under it.
    if (widget != gone && widget)
        return; // an earlier window of this object, long replaced
    widget = nullptr;
    timers.clear();
    if (captureWnd == this)
        captureWnd = nullptr;
    // Comes last, because an override may delete this object.
    PostNcDestroy();
}

Wnd* Wnd::GetParent() const {
    return widget && widget->parentWidget() ? FromWidget(widget->parentWidget()) : nullptr;
}

Wnd* Wnd::GetOwner() const {
    // An owner set explicitly goes before the parent.
    return ownerWnd ? ownerWnd : GetParent();
}

FrameWnd* Wnd::GetParentFrame() const {
    // The search begins at the window itself, so a frame gives itself.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<FrameWnd*>(FromWidget(w)))
            return frame;
    }
    return nullptr;
}

QWidget* Wnd::GetClientWidget() const {
    // Follows the chain of client windows to its end, so children, painting and coordinates refer
    // to the innermost one.
    return clientWnd ? clientWnd->GetClientWidget() : widget.data();
}

Rect Wnd::GetClientRect() const {
    QWidget* w = GetClientWidget();
    return w ? Rect(0, 0, w->width(), w->height()) : Rect();
}

Rect Wnd::GetWindowRect() const {
    if (!widget)
        return {};
    // A top-level window is measured with its frame; a child has none, so its corner on the screen
    // and its size are enough.
    if (widget->isWindow())
        return fromQRect(widget->frameGeometry());
    QPoint tl = widget->mapToGlobal(QPoint(0, 0));
    return Rect(tl.x(), tl.y(), tl.x() + widget->width(), tl.y() + widget->height());
}

void Wnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
    if (!widget)
        return;
    if (widget->isWindow()) {
        // (x, y, cx, cy) is the outer rectangle, frame included, as GetWindowRect gives it back. The frame's
        // size is known once the window is shown: a hidden window is placed again then.
        outerPlacement = Rect(x, y, x + cx, y + cy);
        placeOuter();
        if (widget->isVisible())
            outerPlacement.reset();
    } else {
        widget->setGeometry(x, y, cx, cy);
    }
    // Done at once, so the surface already fits when the caller draws before the Resize event
    // arrives.
    if (retained && widget->size() != surface.size())
        resizeSurface();
    if (repaint)
        Invalidate(true);
}

void Wnd::MoveWindow(const Rect& r, bool repaint) {
    MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
}

void Wnd::placeOuter() {
    if (!widget || !outerPlacement)
        return;
    const Rect& r = *outerPlacement;
    // The frame is the outer size less the inner one. For an outer 400 x 300 and a frame of 8 x 30
    // the widget becomes 392 x 270; a rectangle smaller than the frame gives 0, not a negative
    // size.
    QSize frame = widget->frameGeometry().size() - widget->size();
    widget->move(r.left, r.top);
    widget->resize(std::max(0, r.Width() - frame.width()), std::max(0, r.Height() - frame.height()));
}

Point Wnd::ClientToScreen(Point p) const {
    QWidget* w = GetClientWidget();
    // Without a widget the point comes back unchanged.
    if (!w)
        return p;
    QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
    return {g.x(), g.y()};
}

Point Wnd::ScreenToClient(Point p) const {
    QWidget* w = GetClientWidget();
    if (!w)
        return p;
    QPoint l = w->mapFromGlobal(QPoint(p.x, p.y));
    return {l.x(), l.y()};
}

Rect Wnd::ClientToScreen(const Rect& r) const {
    Point tl = ClientToScreen(r.TopLeft());
    // Only the corner is mapped; the size stays the same.
    return Rect(tl, r.GetSize());
}

Rect Wnd::ScreenToClient(const Rect& r) const {
    Point tl = ScreenToClient(r.TopLeft());
    return Rect(tl, r.GetSize());
}

bool Wnd::ShowWindow(int cmd) {
    if (!widget)
        return false;
    // The return value tells whether the window was visible before, not whether the command
    // worked.
    bool was = widget->isVisible();
    lastShowCommand = cmd;
    switch (cmd) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_SHOWNORMAL:
        // showNormal also resets a maximized or minimized state, which matters only to a top-level
        // window.
        if (widget->isWindow())
            widget->showNormal();
        else
            widget->show();
        break;
    case SW_SHOWNOACTIVATE:
        // The attribute stays set after this call, so a later plain show does not activate the
        // window either.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        break;
    default:
        widget->show();
        break;
    }
    return was;
}

bool Wnd::IsWindowVisible() const {
    return widget && widget->isVisible();
}

void Wnd::EnableWindow(bool enable) {
    if (widget)
        widget->setEnabled(enable);
}

bool Wnd::IsWindowEnabled() const {
    return widget && widget->isEnabled();
}

void Wnd::SetWindowText(const std::string& text) {
    if (widget)
        widget->setWindowTitle(toQString(text));
}

std::string Wnd::GetWindowText() const {
    return widget ? fromQString(widget->windowTitle()) : std::string();
}

void Wnd::SetFocus() {
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

void Wnd::Invalidate(bool erase) {
    if (clientWnd)
        return clientWnd->Invalidate(erase);
    // The client rectangle is already in device pixels, so it skips the conversion that
    // InvalidateRect makes for logical coordinates.
    invalidateDevice(GetClientRect(), erase);
}

void Wnd::InvalidateRect(const Rect& rect, bool erase) {
    if (clientWnd)
        return clientWnd->InvalidateRect(rect, erase);
    invalidateDevice(LogicalToDevice(rect), erase);
}

void Wnd::invalidateDevice(const Rect& rect, bool erase) {
    if (!widget)
        return;
    Rect r = rect;
    // A mapping can swap the edges, and a rectangle of negative width would add nothing to the
    // region.
    r.NormalizeRect();
    QRect q = toQRect(r);
    // Both areas gather until repaintSurface. Without `erase` the old pixels stay, and OnPaint
    // draws over them.
    if (retained) {
        invalid += q;
        if (erase)
            eraseArea += q;
    }
    widget->update(q);
}

void Wnd::UpdateWindow() {
    if (clientWnd)
        clientWnd->UpdateWindow();
    if (!widget)
        return;
    // The image is in memory, so it is repaired now even for a hidden window; only the copy to the
    // screen waits for Qt.
    if (retained) {
        repaintSurface();
        widget->update();
    } else if (widget->isVisible()) {
        widget->repaint();
    }
}

void Wnd::SetEraseColor(unsigned color) {
    // Takes effect with the next erase or resize; nothing is repainted here.
    eraseColor = color;
}

void Wnd::resizeSurface() {
    if (!widget)
        return;
    // An image of size zero is null and cannot be painted on, so the surface is at least 1 x 1.
    QSize size = widget->size().expandedTo(QSize(1, 1));
    QImage next(size, QImage::Format_RGB32);
    next.fill(toQColor(eraseColor));
    // The old picture is kept at the top left. Growing from 100 x 50 to 120 x 50 leaves a strip 20
    // wide in the erase colour until the repaint.
    if (!surface.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, surface);
    }
    surface = next;
    // The whole surface is repainted after a resize, since the layout may depend on the size.
    invalid += QRect(QPoint(0, 0), size);
    eraseArea += QRect(QPoint(0, 0), size);
}

void Wnd::repaintSurface() {
    if (!widget || !retained)
        return;
    // Compared with the same lower bound of 1 x 1 that resizeSurface uses; otherwise a widget of
    // size zero would get a new surface on each call.
    if (surface.size() != widget->size().expandedTo(QSize(1, 1)))
        resizeSurface();
    if (invalid.isEmpty())
        return;
    QRegion area = invalid & QRegion(surface.rect());
    QRegion erase = eraseArea & area;
    // Cleared before OnPaint, so that what a handler invalidates while painting is kept for the
    // next round.
    invalid = QRegion();
    eraseArea = QRegion();
    DC dc(&surface);
    // Limits painting to the invalid area, so the pixels outside it survive even when OnPaint
    // draws everything.
    dc.SetSystemClip(area);
    if (!erase.isEmpty()) {
        for (const QRect& r : erase)
            dc.GetPainter().fillRect(r, toQColor(eraseColor));
    }
    dispatchDepth++;
    OnPaint(dc);
    dispatchDepth--;
}

QImage* Wnd::DrawingSurface() {
    if (clientWnd)
        return clientWnd->DrawingSurface();
    if (!widget || !retained)
        return nullptr;
    if (surface.size() != widget->size().expandedTo(QSize(1, 1)))
        resizeSurface();
    // Drawing into the image does not show by itself; SurfaceChanged asks Qt to copy it to the
    // screen.
    return &surface;
}

void Wnd::SurfaceChanged() {
    if (clientWnd)
        clientWnd->SurfaceChanged();
    else if (widget)
        widget->update();
}

void Wnd::PaintSurfaceTo(QWidget* target, const QRegion& region) {
    // Repairs come first, so OnPaint has finished before a painter is opened on the target.
    repaintSurface();
    QPainter p(target);
    for (const QRect& r : region)
        p.drawImage(r, surface, r);
}

void Wnd::SetCapture() {
    if (!widget)
        return;
    captureWnd = this;
    widget->grabMouse();
}

void Wnd::ReleaseCapture() {
    // Releases whichever window holds the mouse, which need not be this one.
    if (captureWnd && captureWnd->widget)
        captureWnd->widget->releaseMouse();
    captureWnd = nullptr;
}

Wnd* Wnd::GetCapture() {
    return captureWnd;
}

void Wnd::SetCursor(const QCursor& cursor) {
    if (widget)
        widget->setCursor(cursor);
}

unsigned Wnd::SetTimer(unsigned id, unsigned elapseMs) {
    if (!widget)
        return 0;
    // An id stands for one timer per window, so setting it again replaces the interval.
    KillTimer(id);
    int qtId = widget->startTimer(int(elapseMs));
    if (qtId == 0)
        return 0;
    // Qt chooses its own timer id; the map leads from that to the caller's id, which OnTimer
    // receives.
    timers[qtId] = id;
    return id;
}

bool Wnd::KillTimer(unsigned id) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->second == id) {
            if (widget)
                widget->killTimer(it->first);
            timers.erase(it);
            return true;
        }
    }
    return false;
}

int Wnd::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    std::string cap = caption;
    if (cap.empty())
        cap = AfxGetAppName();
    return GetPrompter().MessageBox(this, text, cap, type);
}

void Wnd::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messageMap[message] = std::move(handler);
}

LRESULT Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A mapped handler replaces the built-in handling of its message completely.
    if (auto it = messageMap.find(message); it != messageMap.end()) {
        // Copied, because the handler may map the same message anew while it runs.
        auto handler = it->second;
        return handler(wParam, lParam);
    }
    unsigned flags = unsigned(lParam >> 16);
    switch (message) {
    case WM_COMMAND:
        // The low half of wParam is the command and the high half the code: 0x00010064 is command
        // 100 with code 1.
        return RouteCommand(LOWORD(wParam), HIWORD(wParam)) ? 1 : 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SYSCOMMAND:
        OnSysCommand(unsigned(wParam), lParam);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_TIMER:
        OnTimer(unsigned(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(unsigned(wParam), 1, flags);
        return 0;
    case WM_KEYUP:
        OnKeyUp(unsigned(wParam), 1, flags);
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(unsigned(wParam), 1, flags);
        return 0;
    case WM_SYSKEYUP:
        OnSysKeyUp(unsigned(wParam), 1, flags);
        return 0;
    case WM_CHAR:
        OnChar(unsigned(wParam), 1, flags);
        return 0;
    default:
        return 0;
    }
}

bool Wnd::PreTranslateMessage(Msg&) {
    return false;
}

bool Wnd::DispatchQtEvent(QEvent* e) {
    // Counts this dispatch and takes the count back on each way out. While it is raised, a
    // DestroyWindow called by a handler defers the deletion.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(dispatchDepth);

    if (e->type() == MessageEvent::eventType()) {
        auto* m = static_cast<MessageEvent*>(e);
        // The result is left in the event, where the sender can read it.
        m->result = WindowProc(m->message, m->wParam, m->lParam);
        return true;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return dispatchMouse(e);
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        // Wheel handlers get screen coordinates, whereas the other mouse handlers get logical
        // client ones.
        Point at(int(w->globalPosition().x()), int(w->globalPosition().y()));
        return OnMouseWheel(mouseFlags(w->buttons(), w->modifiers()), short(w->angleDelta().y()), at);
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return dispatchKey(e);
    case QEvent::Timer: {
        auto it = timers.find(static_cast<QTimerEvent*>(e)->timerId());
        // Timers that SetTimer did not start belong to the Qt widget, so their events are passed
        // on.
        if (it == timers.end())
            return false;
        OnTimer(it->second);
        return true;
    }
    case QEvent::Resize:
        // The surface takes the new size before OnSize, so the handler can draw on it; false then
        // lets Qt do its own resizing work.
        if (retained && widget)
            resizeSurface();
        if (widget)
            OnSize(0, widget->width(), widget->height());
        return false;
    case QEvent::Close:
        // Accepting the event would let Qt close the window by itself; refusing it leaves the
        // decision to OnClose.
        e->ignore();
        OnClose();
        return true;
    case QEvent::ContextMenu:
        if (systemMenu && systemMenu->GetMenuItemCount() > 0 && widget &&
            static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse) {
            QPoint at = static_cast<QContextMenuEvent*>(e)->globalPos();
            // The menu returns the chosen id instead of sending it; 0 means that nothing was
            // chosen.
            if (unsigned id = systemMenu->TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), this))
                OnSysCommand(id, 0);
            return true;
        }
        return false;
    case QEvent::Show:
        if (outerPlacement) {
            // The kept rectangle is used once and dropped, so later shows leave the window where
            // it has been moved since.
            placeOuter();
            outerPlacement.reset();
        }
        return false;
    case QEvent::FocusIn:
        OnSetFocus();
        return false;
    case QEvent::FocusOut:
        OnKillFocus();
        return false;
    default:
        return false;
    }
}

bool Wnd::dispatchMouse(QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    const Point p = DeviceToLogical(Point(int(m->position().x()), int(m->position().y())));
    unsigned flags = mouseFlags(m->buttons(), m->modifiers());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton)
            OnLButtonDown(flags, p);
        else if (m->button() == Qt::RightButton)
            OnRButtonDown(flags, p);
        break;
    case QEvent::MouseButtonRelease:
        if (m->button() == Qt::LeftButton)
            OnLButtonUp(flags, p);
        else if (m->button() == Qt::RightButton)
            OnRButtonUp(flags, p);
        break;
    case QEvent::MouseButtonDblClick:
        // A second right press that Qt reports as a double click counts as another plain press.
        if (m->button() == Qt::LeftButton)
            OnLButtonDblClk(flags, p);
        else if (m->button() == Qt::RightButton)
            OnRButtonDown(flags, p);
        break;
    default:
        // An override has to return true to keep the cursor it chose; otherwise this move takes it
        // off again.
        if (widget && !OnSetCursor())
            widget->unsetCursor();
        OnMouseMove(flags, p);
        break;
    }
    // Retained windows consume the event; other Qt widgets still need it for their own behaviour.
    return retained;
}

// Qt can announce a press with ShortcutOverride before it sends the KeyPress. The first event
// records the key and whether a window swallowed it, so that PreTranslateMessage is not asked
// twice and a swallowed press does not reach the handlers.
bool Wnd::dispatchKey(QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
        // Seen before the key tables: a swallowed key goes no further.
        Msg msg = keyMessage(k, true);
        keyPreTranslated = k->key();
        keySwallowed = preTranslate(this, msg);
        if (keySwallowed)
            e->accept();
        return keySwallowed;
    }
    bool press = e->type() == QEvent::KeyPress;
    if (press) {
        // The record counts only for the same key and is used up here, so the next press starts
        // afresh.
        bool seen = keyPreTranslated == k->key(), swallowed = keySwallowed;
        keyPreTranslated = 0;
        keySwallowed = false;
        if (seen && swallowed)
            return true;
        Msg msg = keyMessage(k, true);
        // A press that came without an announcement is offered to the windows now.
        if (!seen && preTranslate(this, msg))
            return true;
    } else {
        Msg msg = keyMessage(k, false);
        if (preTranslate(this, msg))
            return true;
    }
    // Built anew, because PreTranslateMessage gets its message by reference and may have changed
    // it.
    Msg msg = keyMessage(k, press);
    unsigned flags = unsigned(msg.lParam >> 16);
    switch (msg.message) {
    case WM_KEYDOWN:
        OnKeyDown(unsigned(msg.wParam), 1, flags);
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(unsigned(msg.wParam), 1, flags);
        break;
    case WM_KEYUP:
        OnKeyUp(unsigned(msg.wParam), 1, flags);
        break;
    default:
        OnSysKeyUp(unsigned(msg.wParam), 1, flags);
        break;
    }
    // OnChar follows OnKeyDown and only for printable text, so Backspace or an Alt combination
    // arrives as a key alone.
    if (press && msg.message == WM_KEYDOWN && !k->text().isEmpty() && k->text().at(0).isPrint())
        OnChar(k->text().toUcs4().value(0), 1, flags);
    return retained;
}

void Wnd::OnPaint(DC&) {}
void Wnd::OnSize(unsigned, int, int) {}
void Wnd::OnLButtonDown(unsigned, Point) {}
void Wnd::OnLButtonUp(unsigned, Point) {}
void Wnd::OnLButtonDblClk(unsigned, Point) {}
void Wnd::OnRButtonDown(unsigned, Point) {}
void Wnd::OnRButtonUp(unsigned, Point) {}
void Wnd::OnMouseMove(unsigned, Point) {}
bool Wnd::OnMouseWheel(unsigned, short, Point) {
    return false;
}
bool Wnd::OnSetCursor() {
    return false;
}
void Wnd::OnKeyDown(unsigned, unsigned, unsigned) {}
void Wnd::OnKeyUp(unsigned, unsigned, unsigned) {}
void Wnd::OnSysKeyDown(unsigned, unsigned, unsigned) {}
void Wnd::OnSysKeyUp(unsigned, unsigned, unsigned) {}
void Wnd::OnChar(unsigned, unsigned, unsigned) {}
void Wnd::OnTimer(unsigned) {}
void Wnd::OnClose() {
    // An override that wants to keep the window open just leaves this call out.
    DestroyWindow();
}

void Wnd::OnActivateApp(bool) {}

void Wnd::OnSysCommand(unsigned id, LPARAM) {
    if (id == SC_CLOSE)
        OnClose();
}

QIcon Wnd::SetIcon(const QIcon& icon, bool big) {
    if (!widget)
        return {};
    QIcon& kind = big ? bigIcon : smallIcon;
    // As long as no icon of this kind is stored, the window's present icon counts as the old one.
    QIcon old = kind.isNull() ? widget->windowIcon() : kind;
    kind = icon;
    // Qt takes one window icon, so the big one wins; setting the small one shows only while there
    // is no big one.
    widget->setWindowIcon(bigIcon.isNull() ? smallIcon : bigIcon);
    if (widget->isWindow())
        FlushWindowSystem();
    return old;
}

Menu* Wnd::GetSystemMenu() {
    // Made on first use and owned by the window, so callers must not delete it. A right click
    // opens it only once it has entries.
    if (!systemMenu) {
        systemMenu = std::make_unique<Menu>();
        systemMenu->SetUsesUpdateRules(false);
    }
    return systemMenu.get();
}

} // namespace ui
