/*
 * Runs a button that shows a colour and, from its arrow part, opens the palette popup to choose
 * another. The popup reports back with messages: a previewed colour is taken over while selection
 * tracking is on, and a final or cancelled one makes the picker forget the popup and is passed on
 * to up to two notify windows. DrawItem does more than draw: it records the drop zone that
 * OnClicked later tests, and sends WM_COLOR_APPLY for a press on the colour part. A timer keeps
 * the hot look in step with the cursor.
 */
#include "iconwright_shell/CColorPicker.h"

#include <algorithm>

#include <ui/Cursor.h>
#include <ui/DC.h>
#include <ui/SystemMetrics.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_shell/CColorPopup.h"

CColorPicker::CColorPicker() {
    MapPopupMessages();
}

CColorPicker::~CColorPicker() {
    AbandonPopup();
}

// Closes an open popup without its messages: this picker is going away.
void CColorPicker::AbandonPopup() {
    CColorPopup* popup = GetPopup();
    // The popup deletes itself once its window is destroyed, so the picker only forgets it and
    // does not delete it here.
    m_pPopup = nullptr;
    if (popup) {
        popup->Abandon();
    }
}

// Weighs the channels by perceived brightness. Pure blue gives 0.114 * 255 = 29, below 127, so its
// text is light grey (192); white gives 255 and gets dark grey (50).
ui::COLORREF CColorPicker::ContrastTextColor(ui::COLORREF background) {
    const double luminance = 0.299 * ui::GetRValue(background) + 0.587 * ui::GetGValue(background) +
                             0.114 * ui::GetBValue(background);
    return luminance < 127.0 ? ui::RGB(192, 192, 192) : ui::RGB(50, 50, 50);
}

ui::COLORREF CColorPicker::GetColor() const {
    return m_nSelectionMode == 1 ? GetTextColor() : GetBkColor();
}

void CColorPicker::SetColor(ui::COLORREF crColor) {
    if (m_nSelectionMode == 1) {
        SetTextColor(crColor);
    } else {
        SetBkColor(crColor);
    }
}

// The text colour is derived again from each new background, so a text colour of one's own has to
// be set after this call.
void CColorPicker::SetBkColor(ui::COLORREF crColorBk) {
    m_crColorBk = crColorBk;
    m_crColorText = ContrastTextColor(crColorBk);
    if (IsWindow()) {
        RedrawNow();
    }
}

void CColorPicker::SetTextColor(ui::COLORREF crColorText) {
    m_crColorText = crColorText;
    if (IsWindow()) {
        RedrawNow();
    }
}

// Null counts as empty, and an empty text leaves the default box out of the popup.
void CColorPicker::SetDefaultText(const char* szDefaultText) {
    m_strDefaultText = szDefaultText ? szDefaultText : "";
}

void CColorPicker::SetCustomText(const char* szCustomText) {
    m_strCustomText = szCustomText ? szCustomText : "";
}

int CColorPicker::OnCreate() {
    SetupPicker();
    return 0;
}

// The arrow square's side comes from the scroll-bar thumb and edge sizes; the button keeps its place.
void CColorPicker::SetupPicker() {
    m_pNotifyWnd1 = GetParent();
    const int edgeX = ui::GetSystemMetrics(ui::SM_CXEDGE);
    const int edgeY = ui::GetSystemMetrics(ui::SM_CYEDGE);
    // With a thumb of 16 and edges of 2 the arrow side is max(16, 10) = 16, the width at least 2 *
    // 2 + 2 * 16 = 36 and the height 16 + 2 * 2 = 20, whatever height the button was created with.
    const int arrow = std::max(std::max(ui::GetSystemMetrics(ui::SM_CXHTHUMB), 5 * edgeX),
                               std::max(ui::GetSystemMetrics(ui::SM_CYVTHUMB), 5 * edgeY));
    const QRect place = GetWidget()->geometry();
    const int width = std::max(place.width(), 2 * edgeX + 2 * arrow);
    const int height = arrow + 2 * edgeY;
    MoveWindow(place.x(), place.y(), width, height);
    m_rcArrow = ui::Rect(width - edgeX - arrow, edgeY, width - edgeX, height - edgeY);
    SetTimer(kHotTimerId, kHotTimerMs);
}

void CColorPicker::OnDestroy() {
    AbandonPopup();
    ui::OwnerDrawButton::OnDestroy();
}

void CColorPicker::MapPopupMessages() {
    MapMessage(WM_COLOR_SELCHANGE, [this](ui::WPARAM wParam, ui::LPARAM) -> ui::LRESULT {
        if (m_bTrackSelection) {
            SetColor(static_cast<ui::COLORREF>(wParam));
        }
        return 1;
    });
    MapMessage(WM_COLOR_SELENDOK, [this](ui::WPARAM wParam, ui::LPARAM) {
        return OnSelEndOK(static_cast<ui::COLORREF>(wParam));
    });
    MapMessage(WM_COLOR_SELENDCANCEL, [this](ui::WPARAM wParam, ui::LPARAM) {
        return OnSelEndCancel(static_cast<ui::COLORREF>(wParam));
    });
}

// Receivers get the colour in wParam and this control's id in lParam, which tells several pickers
// with one parent apart.
void CColorPicker::Notify(ui::Wnd* pWnd, ui::UINT message, ui::COLORREF crColor) {
    if (pWnd) {
        ui::SendMessage(pWnd, message, crColor, GetDlgCtrlID());
    }
}

ui::LRESULT CColorPicker::OnSelEndOK(ui::COLORREF crColor) {
    // Read before SetColor, or the comparison that decides on WM_COLOR_SELCHANGE would find no
    // difference.
    const ui::COLORREF old = GetColor();
    m_bPopupActive = false;
    SetColor(crColor);
    if (m_pNotifyWnd1) {
        Notify(m_pNotifyWnd1, WM_COLOR_CLOSEUP, crColor);
        Notify(m_pNotifyWnd1, WM_COLOR_SELENDOK, crColor);
    }
    Notify(m_pNotifyWnd2, WM_COLOR_SELENDOK, crColor);
    if (crColor != old) {
        Notify(m_pNotifyWnd1, WM_COLOR_SELCHANGE, crColor);
        Notify(m_pNotifyWnd2, WM_COLOR_SELCHANGE, crColor);
    }
    // The popup destroys its window as soon as this message returns, so the pointer must not
    // outlive the handler.
    m_pPopup = nullptr;
    return 1;
}

ui::LRESULT CColorPicker::OnSelEndCancel(ui::COLORREF crColor) {
    m_bPopupActive = false;
    // On a cancel the popup sends the colour it was opened with, so this undoes previews taken
    // over by WM_COLOR_SELCHANGE.
    SetColor(crColor);
    if (m_pNotifyWnd1) {
        Notify(m_pNotifyWnd1, WM_COLOR_CLOSEUP, crColor);
        Notify(m_pNotifyWnd1, WM_COLOR_SELENDCANCEL, crColor);
    }
    Notify(m_pNotifyWnd2, WM_COLOR_SELENDCANCEL, crColor);
    m_pPopup = nullptr;
    return 1;
}

bool CColorPicker::CursorInDropZone() const {
    // The zone is the one stored by the last DrawItem, in client coordinates, hence the conversion
    // of the cursor position.
    return m_rcDropZone.PtInRect(ScreenToClient(ui::GetCursorPos()));
}

void CColorPicker::OnTimer(unsigned nIDEvent) {
    if (nIDEvent != kHotTimerId) {
        return;
    }
    const bool hot = GetWindowRect().PtInRect(ui::GetCursorPos()) || m_bPopupActive;
    if (hot != m_bHot) {
        m_bHot = hot;
        RedrawNow();
    }
}

void CColorPicker::OnClicked() {
    // A click on the colour part opens nothing, yet the WM_COLOR_DROPDOWN below is sent for it
    // too.
    m_bPopupActive = CursorInDropZone();
    if (m_bPopupActive && !GetPopup()) {
        const ui::Rect window = GetWindowRect();
        auto* popup = new CColorPopup();
        if (popup->Create(ui::Point(window.left, window.bottom), GetColor(), this, m_strDefaultText,
                          m_strCustomText)) {
            m_pPopup = popup;
            m_popupWindow = popup->GetWidget();
        } else {
            delete popup;
            m_bPopupActive = false;
        }
        RedrawNow();
    }
    Notify(m_pNotifyWnd1, WM_COLOR_DROPDOWN, GetColor());
}

void CColorPicker::DrawItem(ui::DrawItemStruct& dis) {
    ui::DC& dc = *dis.pDC;
    const ui::Rect rect = dis.rcItem;
    const bool disabled = (dis.itemState & ui::ODS_DISABLED) != 0;
    bool buttonDown = (dis.itemState & ui::ODS_SELECTED) != 0;
    dc.FillSolidRect(rect, ui::GetSysColor(ui::COLOR_3DFACE));
    m_rcDropZone =
        ui::Rect(rect.right - (ui::GetSystemMetrics(ui::SM_CXHTHUMB) - 2), rect.top, rect.right, rect.bottom);
    // A press on the colour part applies the shown colour again; the button does not stay down.
    const bool applied = buttonDown && !CursorInDropZone();
    if (applied) {
        Notify(m_pNotifyWnd1, WM_COLOR_APPLY, GetColor());
        Notify(m_pNotifyWnd2, WM_COLOR_APPLY, GetColor());
        buttonDown = false;
    }
    const bool down = buttonDown || m_bPopupActive;
    unsigned arrowState = ui::DFCS_SCROLLDOWN | (down ? ui::DFCS_PUSHED : 0u);
    if (disabled) {
        arrowState |= ui::DFCS_INACTIVE;
    }
    dc.DrawFrameControl(m_rcDropZone, ui::DFC_SCROLL, arrowState);
    if (m_bHot) {
        ui::Rect colorPart(rect.left, rect.top, m_rcDropZone.left + 1, rect.bottom);
        dc.DrawEdge(colorPart, applied ? ui::BDR_SUNKENOUTER : ui::BDR_RAISEDINNER, ui::BF_RECT);
        ui::Rect dropPart = m_rcDropZone;
        dc.DrawEdge(dropPart, down ? ui::BDR_SUNKENOUTER : ui::BDR_RAISEDINNER, ui::BF_RECT);
    }
    ui::Rect area = rect;
    area.DeflateRect(2, 2);
    if (down) {
        area.OffsetRect(1, 0);
    }
    // Set after the shift, so the pressed look moves only the left side: with a 40 wide button and
    // a thumb of 16 the zone starts at 26 and the area runs from 3 to 24.
    area.right = m_rcDropZone.left - 2;
    DrawColorArea(dc, area, disabled);
}

void CColorPicker::DrawColorArea(ui::DC& dc, const ui::Rect& area, bool disabled) {
    const bool plain = disabled || m_crColorBk == CLR_DEFAULT_COLOR;
    dc.FillSolidRect(area, plain ? ui::GetSysColor(ui::COLOR_3DFACE) : m_crColorBk);
    std::string caption = GetWindowText();
    if (caption.empty()) {
        caption = "A";
    }
    const int previousMode = dc.SetBkMode(ui::TRANSPARENT);
    ui::Rect text = area;
    const unsigned format = ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE;
    if (disabled) {
        // A highlight copy one pixel down and right under the grey text gives the embossed look of
        // a disabled control.
        ui::Rect raised = area;
        raised.OffsetRect(1, 1);
        dc.SetTextColor(ui::GetSysColor(ui::COLOR_3DHILIGHT));
        dc.DrawText(caption, raised, format);
        dc.SetTextColor(ui::GetSysColor(ui::COLOR_GRAYTEXT));
    } else {
        dc.SetTextColor(m_crColorText == CLR_DEFAULT_COLOR ? ui::RGB(0, 0, 0) : m_crColorText);
    }
    dc.DrawText(caption, text, format);
    dc.SetBkMode(previousMode);
}
