#pragma once

#include <functional>
#include <memory>

#include <ui/Color.h>
#include <ui/View.h>

class CSymbol;

// Iconwright's edit view: the canvas on which the symbol being edited is shown at scale 1.0. It owns that
// symbol (the working copy) and paints background, canvas, sunken edge and grid.
class CIconwrightView : public ui::View {
public:
    // Background (50, 50, 0) around the canvas.
    static constexpr ui::COLORREF kOutsideColor = ui::RGB(50, 50, 0);
    // Canvas size without a symbol.
    static constexpr int kDefaultExtent = 400;

    // A view without symbol, grid on, canvas light grey (192, 192, 192).
    CIconwrightView();
    ~CIconwrightView() override;

    // Hands the view a symbol (the view takes it; nullptr for none), destroying the previous one. The symbol
    // shows the state selected in the main frame.
    void SetSymbol(CSymbol* pSymbol);
    // The symbol being edited; nullptr when none.
    CSymbol* GetSymbol() const { return m_pSymbol.get(); }

    // Canvas background colour.
    ui::COLORREF GetBackground() const { return m_crBackground; }
    void SetBackground(ui::COLORREF color) { m_crBackground = color; }
    // Whether the grid is drawn (default on).
    bool IsGridShown() const { return m_bShowGrid; }
    void ShowGrid(bool bShow) { m_bShowGrid = bShow; }

    // The canvas size: the symbol's original size, or 400 x 400 without a symbol.
    ui::Size GetCanvasSize() const;

    // Hears the drawing-parameter bar's notices as they reach the view: the pickers' WM_COLOR_SELCHANGE and
    // WM_COLOR_APPLY (colour, picker id) and the selection ends of the line width and style boxes
    // (WM_COMMAND, MAKEWPARAM(box id, CBN_SELENDOK)). None by default.
    using DrawParameterHandler = std::function<void(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam)>;
    void SetDrawParameterHandler(DrawParameterHandler handler) {
        m_drawParameterHandler = std::move(handler);
    }

protected:
    void OnDraw(ui::DC& dc) override;

private:
    void DrawGrid(ui::DC& dc, const ui::Size& canvas) const;
    void MapDrawParameterNotices();

    std::unique_ptr<CSymbol> m_pSymbol;
    ui::COLORREF m_crBackground = ui::RGB(192, 192, 192);
    bool m_bShowGrid = true;
    DrawParameterHandler m_drawParameterHandler;
};
