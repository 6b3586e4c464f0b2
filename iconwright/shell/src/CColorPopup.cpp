/*
 * Shows the colour table in a popup window and lets the user preview and pick a colour by mouse or
 * keyboard. Create stores the texts, lays out the grid, opens the window and captures input; from
 * then on mouse moves and arrow keys go through ChangeSelection, which updates the current cell
 * and sends the parent WM_COLOR_SELCHANGE. Accepting and cancelling both go through EndSelection,
 * which settles the colour, sends WM_COLOR_SELENDOK or WM_COLOR_SELENDCANCEL and destroys the
 * window. The object must come from new, because PostNcDestroy deletes it.
 */
#include "iconwright_shell/CColorPopup.h"

#include <algorithm>

#include <ui/Brush.h>
#include <ui/DC.h>
#include <ui/MemoryDC.h>
#include <ui/Prompter.h>
#include <ui/SystemMetrics.h>
#include <ui/VirtualKeys.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_shell/ColorTable.h"

CColorPopup::CColorPopup() = default;

CColorPopup::~CColorPopup() = default;

// The default box wins over the table, and of equal table colours the first is taken. A colour
// found nowhere gives kCustomBox (-2) when there is such a box, else kNoCell (-1).
int CColorPopup::ChosenCellFor(ui::COLORREF color, bool hasDefault, bool hasCustom) {
    if (color == CLR_DEFAULT_COLOR && hasDefault) {
        return PaletteGrid::kDefaultBox;
    }
    const auto found = std::find_if(kColorTable.begin(), kColorTable.end(),
                                    [color](const ColorTableEntry& entry) { return entry.crColor == color; });
    if (found != kColorTable.end()) {
        return static_cast<int>(found - kColorTable.begin());
    }
    return hasCustom ? PaletteGrid::kCustomBox : PaletteGrid::kNoCell;
}

bool CColorPopup::Create(ui::Point point, ui::COLORREF crColor, ui::Wnd* pParentWnd,
                         const std::string& defaultText, const std::string& customText) {
    m_nMargin = ui::GetSystemMetrics(ui::SM_CXEDGE);
    // An edge of 2 gives boxes of at least 11, and DrawCell's inset of 3 on each side then leaves
    // a swatch of 5.
    m_nBoxSize = std::max(m_nBoxSize, 2 * m_nMargin + 7);
    m_pParent = pParentWnd;
    m_strDefaultText = defaultText;
    m_strCustomText = customText;
    m_crInitialColour = m_crColour = crColor;
    const bool hasDefault = !defaultText.empty();
    const bool hasCustom = !customText.empty();
    // MeasureTexts reads the stored texts, so they are set above; the grid comes before the window
    // because it supplies the window's rectangle.
    m_grid.emplace(m_nNumColours, m_nNumColumns, m_nBoxSize, m_nMargin, hasDefault, hasCustom,
                   MeasureTexts());
    m_grid->Layout(
        point, ui::Rect(0, 0, ui::GetSystemMetrics(ui::SM_CXSCREEN), ui::GetSystemMetrics(ui::SM_CYSCREEN)));
    SetEraseColor(ui::GetSysColor(ui::COLOR_3DFACE));
    if (!CreatePopup(pParentWnd, m_grid->GetWindowRect())) {
        return false;
    }
    m_wndToolTip.Create(this);
    for (int i = 0; i < m_nNumColours; ++i) {
        m_wndToolTip.AddTool(kColorTable[i].szName, m_grid->GetCellRect(i), static_cast<unsigned>(i + 1));
    }
    m_nChosenColourSel = ChosenCellFor(crColor, hasDefault, hasCustom);
    CaptureInput();
    Invalidate(true);
    UpdateWindow();
    return true;
}

ui::Size CColorPopup::MeasureTexts() const {
    // The popup's window does not exist yet when the texts are measured, so a small memory surface
    // serves for it.
    ui::MemoryDC dc(ui::Size(1, 1));
    ui::Size extent;
    for (const std::string* text : {&m_strDefaultText, &m_strCustomText}) {
        if (!text->empty()) {
            const ui::Size size = dc.GetTextExtent(*text);
            extent.cx = std::max(extent.cx, size.cx);
            extent.cy = std::max(extent.cy, size.cy);
        }
    }
    return extent;
}

void CColorPopup::OnPaint(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_3DFACE));
    for (int cell = 0; cell < m_nNumColours; ++cell) {
        DrawCell(dc, cell);
    }
    if (!m_strDefaultText.empty()) {
        DrawTextBox(dc, PaletteGrid::kDefaultBox);
    }
    if (!m_strCustomText.empty()) {
        DrawTextBox(dc, PaletteGrid::kCustomBox);
    }
}

void CColorPopup::DrawCell(ui::DC& dc, int cell) {
    ui::Rect rect = m_grid->GetCellRect(cell);
    const bool current = cell == m_nCurrentSel;
    const bool chosen = cell == m_nChosenColourSel;
    // The light fill marks a chosen cell only while it is not also the current one; in both roles
    // it keeps the plain face and gets both edges.
    dc.FillSolidRect(rect, ui::GetSysColor(chosen && !current ? ui::COLOR_3DHILIGHT : ui::COLOR_3DFACE));
    if (current) {
        dc.DrawEdge(rect, ui::BDR_RAISEDINNER, ui::BF_RECT);
    }
    if (chosen) {
        dc.DrawEdge(rect, ui::BDR_SUNKENOUTER, ui::BF_RECT);
    }
    ui::Rect swatch = m_grid->GetCellRect(cell);
    swatch.DeflateRect(m_nMargin + 1, m_nMargin + 1);
    dc.FillSolidRect(swatch, kColorTable[cell].crColor);
    dc.FrameRect(swatch, ui::Brush(ui::GetSysColor(ui::COLOR_3DSHADOW)));
}

void CColorPopup::DrawTextBox(ui::DC& dc, int cell) {
    ui::Rect rect = m_grid->GetCellRect(cell);
    const bool current = cell == m_nCurrentSel;
    const bool chosen = cell == m_nChosenColourSel;
    dc.FillSolidRect(rect, ui::GetSysColor(chosen && !current ? ui::COLOR_3DLIGHT : ui::COLOR_3DFACE));
    const ui::COLORREF shadow = ui::GetSysColor(ui::COLOR_3DSHADOW);
    if (cell == PaletteGrid::kDefaultBox) {
        ui::Rect frame = rect;
        frame.DeflateRect(2 * m_nMargin, 2 * m_nMargin);
        dc.FrameRect(frame, ui::Brush(shadow));
    } else {
        // The custom box gets no frame but a shadow line with a highlight line under it along its
        // top, an etched separator from what lies above.
        const int left = rect.left + 2 * m_nMargin;
        const int right = rect.right - 2 * m_nMargin;
        dc.FillSolidRect(ui::Rect(left, rect.top, right, rect.top + 1), shadow);
        dc.FillSolidRect(ui::Rect(left, rect.top + 1, right, rect.top + 2),
                         ui::GetSysColor(ui::COLOR_3DHILIGHT));
    }
    if (current) {
        dc.DrawEdge(rect, ui::BDR_RAISEDINNER, ui::BF_RECT);
    }
    if (chosen) {
        dc.DrawEdge(rect, ui::BDR_SUNKENOUTER, ui::BF_RECT);
    }
    const int previousMode = dc.SetBkMode(ui::TRANSPARENT);
    const ui::COLORREF previousColor = dc.SetTextColor(ui::GetSysColor(ui::COLOR_BTNTEXT));
    ui::Rect textRect = rect;
    dc.DrawText(cell == PaletteGrid::kDefaultBox ? m_strDefaultText : m_strCustomText, textRect,
                ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    dc.SetTextColor(previousColor);
    dc.SetBkMode(previousMode);
}

void CColorPopup::ChangeSelection(int cell) {
    if (cell == m_nCurrentSel) {
        return;
    }
    InvalidateRect(m_grid->GetCellRect(m_nCurrentSel), false);
    m_nCurrentSel = cell;
    InvalidateRect(m_grid->GetCellRect(cell), false);
    UpdateWindow();
    // The custom box has no colour before the dialog: the parent is sent the initial colour again,
    // and m_crColour keeps its last value until EndSelection replaces it.
    ui::COLORREF shown = m_crInitialColour;
    if (cell == PaletteGrid::kDefaultBox) {
        shown = m_crColour = CLR_DEFAULT_COLOR;
    } else if (cell >= 0) {
        shown = m_crColour = kColorTable[cell].crColor;
    }
    ui::SendMessage(m_pParent, WM_COLOR_SELCHANGE, shown, 0);
}

void CColorPopup::OnMouseMove(unsigned, ui::Point point) {
    const int cell = m_grid->HitTest(point);
    if (cell != PaletteGrid::kNoCell) {
        ChangeSelection(cell);
    }
}

void CColorPopup::OnLButtonUp(unsigned, ui::Point point) {
    // A release anywhere inside the window accepts, even between cells, where the last selection
    // stands; one outside cancels.
    EndSelection(GetClientRect().PtInRect(point));
}

void CColorPopup::OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) {
    switch (vk) {
    case ui::VK_UP:
    case ui::VK_DOWN:
    case ui::VK_LEFT:
    case ui::VK_RIGHT:
        ChangeSelection(m_grid->Move(m_nCurrentSel, vk, m_nChosenColourSel));
        break;
    case ui::VK_RETURN:
    case ui::VK_SPACE:
        EndSelection(true);
        break;
    case ui::VK_ESCAPE:
        m_crColour = m_crInitialColour;
        EndSelection(false);
        break;
    default:
        ui::PopupWnd::OnKeyDown(vk, repeat, flags);
        break;
    }
}

void CColorPopup::OnKillFocus() {
    ReleaseCapture();
}

void CColorPopup::OnActivateApp(bool active) {
    if (!active) {
        EndSelection(false);
    }
}

bool CColorPopup::ChooseCustomColor() {
    ShowWindow(ui::SW_HIDE); // the dialog must not open under the palette
    ui::COLORREF color = m_crInitialColour;
    if (!ui::GetPrompter().ChooseColor(this, color, ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR)) {
        return false;
    }
    m_crColour = color;
    return true;
}

void CColorPopup::EndSelection(bool ok) {
    // m_bEnding stops a second ending, for instance when OnActivateApp reports a lost activation
    // while the colour dialog is open.
    if (m_bEnding || !IsWindow()) {
        return;
    }
    m_bEnding = true;
    // Input is given back first, as the colour dialog below needs the mouse and keyboard.
    ReleaseInput();
    if (ok && m_nCurrentSel == PaletteGrid::kCustomBox) {
        // A cancelled dialog turns the whole ending into a cancel and does not return to the
        // palette.
        ok = ChooseCustomColor();
    }
    if (!ok) {
        m_crColour = m_crInitialColour;
    }
    // Sent before the window goes, so that the picker drops its pointer while this object is still
    // valid.
    ui::SendMessage(m_pParent, ok ? WM_COLOR_SELENDOK : WM_COLOR_SELENDCANCEL, m_crColour, 0);
    DestroyWindow(); // may delete this object: touch no member afterwards
}

void CColorPopup::Abandon() {
    // Without a parent EndSelection has no one to report to, yet it still destroys the window.
    m_pParent = nullptr;
    EndSelection(false);
}

void CColorPopup::PostNcDestroy() {
    delete this;
}
