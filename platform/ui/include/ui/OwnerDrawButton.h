#pragma once

#include <ui/Wnd.h>

#include <string>

namespace ui {

// Item states of an owner-drawn control.
constexpr unsigned ODS_SELECTED = 0x0001; // pressed
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_FOCUS = 0x0010;

// What an owner-drawn control is asked to draw.
struct DrawItemStruct {
    unsigned CtlID = 0;
    unsigned itemState = 0; // ODS_* flags
    Rect rcItem;            // the whole control, client coordinates
    DC* pDC = nullptr;
};

// A push button whose owner draws every state: pressed while the left button (or Space) is held down over
// it, focused, disabled. Each state change redraws it at once through DrawItem. A click (release over
// the button) calls OnClicked. It can take a tool bar button's place: CCJToolBar::SetButtonCtrl(id,
// button.GetWidget(), size). In the accessibility tree it is a push button named by its accessible name,
// else its tool tip, else its caption.
class OwnerDrawButton : public Wnd {
public:
    // Creates the button with `caption` as a child of `parent` at rect (parent client coordinates).
    bool Create(const std::string& caption, DWORD style, const Rect& rect, Wnd* parent, unsigned id);
    // The ODS_* state the button is drawn in now.
    unsigned GetItemState() const;
    // Redraws the button now (DrawItem runs before this returns).
    void RedrawNow();
    // Clicks the button as a press and release over it would (the accessibility press action).
    void Click();

    bool DispatchQtEvent(QEvent* event) override;

protected:
    // Draws the button in dis.itemState into dis.pDC.
    virtual void DrawItem(DrawItemStruct& dis) = 0;
    // A click; the default sends BN_CLICKED to the parent's command routing.
    virtual void OnClicked();

    void OnPaint(DC& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    void setPressed(bool pressed);

    bool pressed = false;
    bool tracking = false; // the left button went down on the button and is still held
    bool spaceDown = false;
};

} // namespace ui
