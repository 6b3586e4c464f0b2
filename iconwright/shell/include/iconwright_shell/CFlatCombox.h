#pragma once

#include <ui/Color.h>
#include <ui/ComboBox.h>
#include <ui/Wnd.h>

// A combo box drawn flat: a plain frame at rest, raised while the mouse is over it or it has the focus,
// pressed while the left button is held. A 10 ms check timer follows the mouse. It offers the combo box
// calls of ui::ComboBox and, with an edit field, optional auto-completion from its rows.
class CFlatCombox : public ui::Wnd, public ui::ComboBox {
public:
    // Frame states for PaintFlatFrame.
    static constexpr int kNormal = 1;
    static constexpr int kRaised = 2;
    static constexpr int kPressed = 3;
    // The check timer and its period.
    static constexpr unsigned kCheckTimerId = 1;
    static constexpr unsigned kCheckTimerMs = 10;

    CFlatCombox();
    ~CFlatCombox() override;

    // Creates the box (CBS_DROPDOWN with an edit field, CBS_DROPDOWNLIST without; WS_VSCROLL) in parent at
    // rect; rect's height is the height of the dropped-down list.
    bool Create(ui::DWORD style, const ui::Rect& rect, ui::Wnd* parent, unsigned id);
    using ui::ComboBox::EnableWindow;
    using ui::ComboBox::GetWindowText;
    using ui::ComboBox::IsWindow;
    using ui::ComboBox::IsWindowEnabled;
    using ui::ComboBox::MoveWindow;
    using ui::ComboBox::SetWindowText;

    // Auto-completion of typed text from the rows (only where there is an edit field); default off.
    void EnableAutoComplete(bool bEnable = true) { m_bAutoComp = bEnable; }
    bool IsAutoComplete() const { return m_bAutoComp; }
    // The frame state drawn last (kNormal, kRaised, kPressed) and the height of the dropped-down list.
    int GetDrawnState() const { return m_nDrawnState; }
    int GetDropHeight() const { return m_nDropHeight; }

    // Draws the frame in `state` with colour 1 at the top left and colour 2 at the bottom right; the
    // drop-down button area is the thumb width at the right.
    void PaintFlatFrame(ui::DC& dc, int state, ui::COLORREF clrTopLeft, ui::COLORREF clrBottomRight);
    // The box's own painting is done; add the flat frame (the widget calls it).
    void PaintFrameAfterBox(ui::DC& dc);
    // The list was closed (the widget calls it).
    void ListClosed();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    void OnLButtonDown(unsigned flags, ui::Point point) override;
    void OnLButtonUp(unsigned flags, ui::Point point) override;
    void OnTimer(unsigned nIDEvent) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    void DrawCombo(int state);
    int RestingState() const;
    bool CursorOverBox() const;
    void OnEditUpdate();

    bool m_bLBtnDown = false;
    bool m_bPainted = false; // drawn raised now
    bool m_bHasFocus = false;
    bool m_bAutoComp = false;
    ui::COLORREF m_clrBtnHilight;
    ui::COLORREF m_clrBtnShadow;
    ui::COLORREF m_clrBtnFace;
    int m_nDropHeight = 0;
    int m_nDrawnState = kNormal;
    int m_nRequestedState = 0; // the state DrawCombo asks the next painting for; 0 = by the resting rule
};
