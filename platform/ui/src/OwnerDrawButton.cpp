/*
 * A button paints itself through DrawItem and turns mouse and space-bar input into a click routed
 * to its parent. Three flags carry the state: pressed is what gets drawn, tracking marks a mouse
 * press in progress and spaceDown a key press in progress. A change of pressed through setPressed
 * repaints at once, while losing focus or being disabled clears all three without a click.
 */
#include "ui/OwnerDrawButton.h"

#include "ButtonAccessible.h"
#include "ui/DC.h"
#include "ui/Ids.h"
#include "ui/VirtualKeys.h"

#include <QEvent>
#include <QWidget>

namespace ui {

bool OwnerDrawButton::Create(const std::string& caption, DWORD style, const Rect& rect, Wnd* parent,
                             unsigned id) {
    InstallButtonAccessibility();
    if (!Wnd::Create(parent, rect, id, style))
        return false;
    SetWindowText(caption);
    RedrawNow();
    return true;
}

unsigned OwnerDrawButton::GetItemState() const {
    unsigned state = pressed ? ODS_SELECTED : 0;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    if (GetWidget() && GetWidget()->hasFocus())
        state |= ODS_FOCUS;
    return state;
}

void OwnerDrawButton::RedrawNow() {
    Invalidate(false);
    UpdateWindow();
}

bool OwnerDrawButton::DispatchQtEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!IsWindowEnabled()) {
            // Disabling in mid-press drops the press, so the later release finds tracking and
            // spaceDown off and does not click.
            pressed = tracking = spaceDown = false;
        }
        RedrawNow();
    }
    return Wnd::DispatchQtEvent(event);
}

void OwnerDrawButton::OnPaint(DC& dc) {
    DrawItemStruct dis;
    dis.CtlID = GetDlgCtrlID();
    dis.itemState = GetItemState();
    dis.rcItem = GetClientRect();
    dis.pDC = &dc;
    DrawItem(dis);
}

void OwnerDrawButton::Click() {
    OnClicked();
}

void OwnerDrawButton::OnClicked() {
    if (Wnd* parent = GetParent())
        parent->RouteCommand(GetDlgCtrlID(), BN_CLICKED);
}

void OwnerDrawButton::setPressed(bool now) {
    if (pressed == now)
        return;
    pressed = now;
    RedrawNow();
}

void OwnerDrawButton::OnLButtonDown(unsigned, Point) {
    tracking = true;
    SetFocus();
    setPressed(true);
}

// The second press of a quick pair arrives as a double click; handled as a press, it still yields
// a click of its own.
void OwnerDrawButton::OnLButtonDblClk(unsigned flags, Point point) {
    OnLButtonDown(flags, point);
}

void OwnerDrawButton::OnMouseMove(unsigned, Point point) {
    if (tracking)
        setPressed(GetClientRect().PtInRect(point));
}

void OwnerDrawButton::OnLButtonUp(unsigned, Point) {
    if (!tracking)
        return;
    tracking = false;
    // Read before setPressed clears it: on a release outside the button OnMouseMove has already
    // turned pressed off, and there is no click.
    const bool click = pressed;
    setPressed(false);
    if (click)
        OnClicked();
}

void OwnerDrawButton::OnKeyDown(unsigned vk, unsigned, unsigned) {
    // Auto-repeat sends more key-downs while the bar is held; spaceDown lets only the first
    // through.
    if (vk != VK_SPACE || spaceDown)
        return;
    spaceDown = true;
    setPressed(true);
}

void OwnerDrawButton::OnKeyUp(unsigned vk, unsigned, unsigned) {
    if (vk != VK_SPACE || !spaceDown)
        return;
    spaceDown = false;
    setPressed(false);
    OnClicked();
}

void OwnerDrawButton::OnSetFocus() {
    RedrawNow();
}

void OwnerDrawButton::OnKillFocus() {
    pressed = tracking = spaceDown = false;
    RedrawNow();
}

} // namespace ui
