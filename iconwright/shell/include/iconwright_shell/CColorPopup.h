#pragma once

#include <optional>
#include <string>

#include <ui/Color.h>
#include <ui/PopupWnd.h>
#include <ui/ToolTipCtrl.h>

#include "iconwright_shell/PaletteGrid.h"

// The palette that drops down from a colour picker: 40 colour cells with their names as tool tips, a
// default box above and a custom box below (each only when its text is set). It takes the mouse and the
// keys while open, tells its picker each highlighted colour (WM_COLOR_SELCHANGE) and ends with
// WM_COLOR_SELENDOK or WM_COLOR_SELENDCANCEL, the colour as first parameter and 0 as second. The popup
// deletes itself when it ends: create it with new.
class CColorPopup : public ui::PopupWnd {
public:
    CColorPopup();
    ~CColorPopup() override;

    // Opens the palette at `point` (screen) on `crColor` for `pParentWnd`. False when the window cannot be
    // made; the caller then deletes the object.
    bool Create(ui::Point point, ui::COLORREF crColor, ui::Wnd* pParentWnd, const std::string& defaultText,
                const std::string& customText);
    // Ends the pick with OK or with cancel (see the class comment); nothing once ending has begun.
    void EndSelection(bool ok);
    // Closes the palette without telling the picker (the picker is going away).
    void Abandon();

    // The cell under the keyboard and mouse, the cell of the colour at opening, and the colour shown now.
    int GetCurrentCell() const { return m_nCurrentSel; }
    int GetChosenCell() const { return m_nChosenColourSel; }
    ui::COLORREF GetCurrentColor() const { return m_crColour; }
    const PaletteGrid& GetGrid() const { return *m_grid; }
    const ui::ToolTipCtrl& GetToolTips() const { return m_wndToolTip; }
    // The cell a colour belongs to: the default box for CLR_DEFAULT_COLOR (when there is one), else the
    // first cell of that exact colour, else the custom box (when there is one), else none.
    static int ChosenCellFor(ui::COLORREF color, bool hasDefault, bool hasCustom);

protected:
    void OnPaint(ui::DC& dc) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    void OnLButtonUp(unsigned flags, ui::Point point) override;
    void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnKillFocus() override;
    void OnActivateApp(bool active) override;
    void PostNcDestroy() override;

private:
    void ChangeSelection(int cell);
    void DrawCell(ui::DC& dc, int cell);
    void DrawTextBox(ui::DC& dc, int cell);
    ui::Size MeasureTexts() const;
    bool ChooseCustomColor();

    int m_nNumColours = 40;
    int m_nNumColumns = 10;
    int m_nBoxSize = 18;
    int m_nMargin = 0;
    int m_nCurrentSel = PaletteGrid::kNoCell;
    int m_nChosenColourSel = PaletteGrid::kNoCell;
    std::string m_strDefaultText;
    std::string m_strCustomText;
    ui::COLORREF m_crInitialColour = 0;
    ui::COLORREF m_crColour = 0;
    std::optional<PaletteGrid> m_grid;
    ui::ToolTipCtrl m_wndToolTip;
    ui::Wnd* m_pParent = nullptr;
    bool m_bEnding = false;
};
