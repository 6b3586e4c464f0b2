#pragma once

#include <functional>
#include <memory>

#include <ui/Color.h>
#include <ui/View.h>

#include "iconwright_canvas/CIconwrightCtrl.h"

class CSymbol;

// Iconwright's edit view: the canvas on which the symbol being edited is shown at scale 1.0. It owns that
// symbol (the working copy), paints background, canvas, edge, grid, the symbol, its glue points and the
// selection frames, and passes the mouse to its edit control.
class CIconwrightView : public ui::View {
public:
    // Background (50, 50, 0) around the canvas.
    static constexpr ui::COLORREF kOutsideColor = ui::RGB(50, 50, 0);
    // Canvas size without a symbol.
    static constexpr int kDefaultExtent = 400;
    // How far right and down Paste puts the copies from the copied objects.
    static constexpr int kPasteOffset = 10;
    // Colour of the selection frames, and of the standard object's frame in a multiple selection.
    static constexpr ui::COLORREF kFrameColor = ui::RGB(0, 0, 0);
    static constexpr ui::COLORREF kStdFrameColor = ui::RGB(0, 0, 255);
    // Colour of the glue-point marks.
    static constexpr ui::COLORREF kGlueColor = ui::RGB(0, 0, 255);
    // Length of the frame caption's title before the mouse position.
    static constexpr size_t kTitleLength = 12;

    // A view without symbol, grid on, canvas light grey (192, 192, 192).
    CIconwrightView();
    ~CIconwrightView() override;

    // Hands the view a symbol (the view takes it; nullptr for none), destroying the previous one. The symbol
    // shows the state selected in the main frame; the selection starts empty.
    void SetSymbol(CSymbol* pSymbol);
    // The symbol being edited; nullptr when none.
    CSymbol* GetSymbol() const { return m_pSymbol.get(); }
    // The edit control.
    CIconwrightCtrl& GetEditCtrl() { return m_editCtrl; }

    // Canvas background colour.
    ui::COLORREF GetBackground() const { return m_crBackground; }
    void SetBackground(ui::COLORREF color) { m_crBackground = color; }
    // Whether the grid is drawn (default on).
    bool IsGridShown() const { return m_bShowGrid; }
    void ShowGrid(bool bShow) { m_bShowGrid = bShow; }

    // The canvas size: the symbol's original size, or 400 x 400 without a symbol.
    ui::Size GetCanvasSize() const;

    // Sets the edit control's object under the cursor: the first object from the head of the draw list
    // that is present, of the active state and hit at point; none when nothing is.
    void OnHitTest(ui::Point point);
    // Replaces the frame's copied objects by copies of the selection (nothing without a frame that keeps
    // them).
    void Copy();
    // Adds copies of the frame's copied objects to the symbol, 10 pixels right and down, and selects only
    // them; nothing without a symbol.
    void Paste();
    // Hears the drawing-parameter bar's notices as they reach the view: the pickers' WM_COLOR_SELCHANGE and
    // WM_COLOR_APPLY (colour, picker id) and the selection ends of the line width and style boxes
    // (WM_COMMAND, MAKEWPARAM(box id, CBN_SELENDOK)). None by default.
    using DrawParameterHandler = std::function<void(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam)>;
    void SetDrawParameterHandler(DrawParameterHandler handler) {
        m_drawParameterHandler = std::move(handler);
    }

protected:
    void OnInitialUpdate() override;
    void OnDraw(ui::DC& dc) override;
    void OnLButtonDown(unsigned flags, ui::Point point) override;
    void OnLButtonUp(unsigned flags, ui::Point point) override;
    void OnLButtonDblClk(unsigned flags, ui::Point point) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    void OnRButtonUp(unsigned flags, ui::Point point) override;
    bool OnSetCursor() override;

private:
    void DrawGrid(ui::DC& dc, const ui::Size& canvas) const;
    void DrawGluePoints(ui::DC& dc) const;
    void DrawSelectionFrames(ui::DC& dc);
    void ShowMouseInCaption(ui::Point point);
    void MapDrawParameterNotices();

    std::unique_ptr<CSymbol> m_pSymbol;
    CIconwrightCtrl m_editCtrl;
    ui::COLORREF m_crBackground = ui::RGB(192, 192, 192);
    bool m_bShowGrid = true;
    DrawParameterHandler m_drawParameterHandler;
};
