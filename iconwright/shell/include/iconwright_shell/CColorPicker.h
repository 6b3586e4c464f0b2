#pragma once

#include <string>

#include <QPointer>
#include <QWidget>

#include <ui/Color.h>
#include <ui/OwnerDrawButton.h>

class CColorPopup;

// An owner-drawn button that shows a colour and drops a palette (CColorPopup) from its arrow part.
// Notify window 1 (the parent) hears WM_COLOR_DROPDOWN, WM_COLOR_CLOSEUP, WM_COLOR_SELENDOK,
// WM_COLOR_SELENDCANCEL, WM_COLOR_SELCHANGE and WM_COLOR_APPLY; notify window 2 (optional, the edit view)
// the end of each pick, WM_COLOR_SELCHANGE and WM_COLOR_APPLY. Each message carries the colour and the
// picker's control id.
class CColorPicker : public ui::OwnerDrawButton {
public:
    // Timer that follows the cursor for hot tracking, and its period.
    static constexpr unsigned kHotTimerId = 1;
    static constexpr unsigned kHotTimerMs = 350;

    CColorPicker();
    ~CColorPicker() override;

    // The text colour that stands out on `background`: light grey on dark colours (luminance below
    // 127), dark grey otherwise.
    static ui::COLORREF ContrastTextColor(ui::COLORREF background);

    // The picked colour: the text colour in selection mode 1, the background colour otherwise.
    ui::COLORREF GetColor() const;
    void SetColor(ui::COLORREF crColor);
    // Setting the background colour also sets the text colour by the contrast rule. Setters repaint.
    ui::COLORREF GetBkColor() const { return m_crColorBk; }
    void SetBkColor(ui::COLORREF crColorBk);
    ui::COLORREF GetTextColor() const { return m_crColorText; }
    void SetTextColor(ui::COLORREF crColorText);
    // Texts of the popup's default and custom boxes ("default color", "other color"); null = empty, no box.
    void SetDefaultText(const char* szDefaultText);
    void SetCustomText(const char* szCustomText);
    // Whether the button follows the popup's highlighted colour live (default off).
    void SetTrackSelection(bool bTracking) { m_bTrackSelection = bTracking; }
    bool GetTrackSelection() const { return m_bTrackSelection; }
    // 1: the pick sets the text colour; any other value (default 2): the background colour.
    void SetSelectionMode(unsigned nMode) { m_nSelectionMode = nMode; }
    unsigned GetSelectionMode() const { return m_nSelectionMode; }
    // The second window told of picks (the edit view); null for none.
    void SetNotifyWindow2(ui::Wnd* pWnd) { m_pNotifyWnd2 = pWnd; }

    // The arrow square at the right (client coordinates), the popup while open, the hot state.
    const ui::Rect& GetArrowRect() const { return m_rcArrow; }
    CColorPopup* GetPopup() const { return m_popupWindow ? m_pPopup : nullptr; }
    bool IsHot() const { return m_bHot; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnTimer(unsigned nIDEvent) override;
    void DrawItem(ui::DrawItemStruct& dis) override;
    void OnClicked() override;

private:
    void SetupPicker();
    void AbandonPopup();
    void MapPopupMessages();
    ui::LRESULT OnSelEndOK(ui::COLORREF crColor);
    ui::LRESULT OnSelEndCancel(ui::COLORREF crColor);
    void Notify(ui::Wnd* pWnd, ui::UINT message, ui::COLORREF crColor);
    bool CursorInDropZone() const;
    void DrawColorArea(ui::DC& dc, const ui::Rect& area, bool disabled);

    ui::Wnd* m_pNotifyWnd2 = nullptr;
    bool m_bTrackSelection = false;
    ui::COLORREF m_crColorBk = 0;
    ui::COLORREF m_crColorText = 0;
    unsigned m_nSelectionMode = 2;
    ui::Rect m_rcArrow;
    std::string m_strDefaultText = "default color";
    std::string m_strCustomText = "other color";
    ui::Wnd* m_pNotifyWnd1 = nullptr;
    bool m_bPopupActive = false;
    bool m_bHot = false;
    ui::Rect m_rcDropZone;
    CColorPopup* m_pPopup = nullptr;
    QPointer<QWidget> m_popupWindow; // null once the popup's window (and with it the popup) is gone
};
