#pragma once

#include <functional>
#include <memory>
#include <string>

#include <ui/Color.h>
#include <ui/Edit.h>
#include <ui/View.h>

#include "iconwright_canvas/CIconwrightCtrl.h"
#include "iconwright_canvas/SymbolHistory.h"

class CSymbol;
class EditFrame;
class QScrollBar;

// Iconwright's edit view: the canvas on which the symbol being edited is shown at scale 1.0. It owns that
// symbol (the working copy), paints background, canvas, edge, grid, the symbol, its caption strip with the
// name box, its glue points and the selection frames, passes the mouse to its edit control, and carries
// out the editing commands, keys, context menus, drawing-parameter notices and printing. Every edit of the
// working copy is one named step of its undo history.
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
    // Colour of the caption strip's texts.
    static constexpr ui::COLORREF kCaptionColor = ui::RGB(6, 162, 18);
    // Length of the frame caption's title before the mouse position.
    static constexpr size_t kTitleLength = 12;
    // The area that Refresh, the grid toggle, the background colour and the state change repaint.
    static constexpr int kRefreshExtent = 405;
    // Name of the printed document.
    static constexpr const char* kPrintDocName = "print device symbol";

    // A view without symbol, grid on, canvas light grey (192, 192, 192).
    CIconwrightView();
    ~CIconwrightView() override;

    // Hands the view a symbol (the view takes it; nullptr for none), destroying the previous one. The symbol
    // shows the state selected in the main frame; the selection starts empty; the name box is made afresh
    // below the symbol with the symbol's name (none without a symbol).
    void SetSymbol(CSymbol* pSymbol);
    // The symbol being edited; nullptr when none.
    CSymbol* GetSymbol() const { return m_pSymbol.get(); }
    // The edit control.
    CIconwrightCtrl& GetEditCtrl() { return m_editCtrl; }
    // The name box (no window without a symbol); the frame reads the name from it when it saves.
    const ui::Edit& GetNameBox() const { return m_editName; }
    ui::Edit& GetNameBox() { return m_editName; }
    // Gives the symbol being edited a new name and canvas size, as its properties were changed elsewhere:
    // the name box shows the name below the new canvas and the view is repainted. The modified flag stays
    // as it was; the change is one step of the history. Nothing without a symbol.
    void ApplySymbolProperties(const std::string& strName, short nWidth, short nHeight);

    // The undo history of the symbol being edited; each hand-over of a symbol starts it afresh.
    SymbolHistory& GetHistory() { return m_history; }
    // Records what edit does to the symbol as one step called name (nothing when it changes nothing).
    void Record(const std::string& name, const std::function<void()>& edit);
    // Undoes or redoes one step and selects the objects it touched; nothing while an edit is recorded.
    void Undo();
    void Redo();
    // The working copy is what the library now holds: not modified, the history's clean state.
    void MarkStored();
    // The hint the caption strip shows in place of the symbol type, empty for none; the next press
    // or tool change removes it.
    const std::string& GetHint() const { return m_strHint; }

    // Canvas background colour.
    ui::COLORREF GetBackground() const { return m_crBackground; }
    void SetBackground(ui::COLORREF color) { m_crBackground = color; }
    // Whether the grid is drawn (default on).
    bool IsGridShown() const { return m_bShowGrid; }
    void ShowGrid(bool bShow) { m_bShowGrid = bShow; }

    // The canvas size: the symbol's original size, or 400 x 400 without a symbol.
    ui::Size GetCanvasSize() const;

    // The zoom in percent, 25 to 800 (100 at start). The mouse, the drawing and every repaint of the
    // canvas are in canvas pixels at any zoom; scroll bars show when the canvas is larger than the view.
    int GetZoom() const { return m_nZoom; }
    // Zooms to nPercent (clamped to 25 to 800) keeping canvas point anchor where it is in the view.
    void SetZoom(int nPercent, ui::Point anchor);
    // One step of 25, 50, 75, 100, 150, 200, 300, 400, 600, 800 % in or out, about the view's middle.
    void ZoomIn();
    void ZoomOut();
    static constexpr int kMinZoom = 25;
    static constexpr int kMaxZoom = 800;

    // Default handling, then the frame's drawing parameters and the library's folder for images.
    void OnInitialUpdate() override;

    // Sets the edit control's object under the cursor: the first object from the head of the draw list
    // that is present, of the active state and hit at point; none when nothing is.
    void OnHitTest(ui::Point point);
    // Replaces the frame's copied objects by copies of the selection.
    void Copy();
    // Adds copies of the frame's copied objects to the symbol, 10 pixels right and down, and selects only
    // them; nothing without a symbol.
    void Paste();
    // As Paste, but the group's top-left corner lands on the mouse cursor; nothing without a symbol or
    // copied objects.
    void PasteHere();
    // Prints the symbol on one page of the printer chosen in the print dialog, as large as the page allows.
    void Print();

    // Hears the drawing-parameter bar's notices after the view has applied them: the pickers'
    // WM_COLOR_SELCHANGE and WM_COLOR_APPLY (colour, picker id) and the selection ends of the line width
    // and style boxes (WM_COMMAND, MAKEWPARAM(box id, CBN_SELENDOK)). None by default.
    using DrawParameterHandler = std::function<void(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam)>;
    void SetDrawParameterHandler(DrawParameterHandler handler) {
        m_drawParameterHandler = std::move(handler);
    }

protected:
    void OnDraw(ui::DC& dc) override;
    void OnLButtonDown(unsigned flags, ui::Point point) override;
    void OnLButtonUp(unsigned flags, ui::Point point) override;
    void OnLButtonDblClk(unsigned flags, ui::Point point) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    void OnRButtonUp(unsigned flags, ui::Point point) override;
    bool OnSetCursor() override;
    void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnSize(unsigned type, int cx, int cy) override;
    bool OnMouseWheel(unsigned flags, short delta, ui::Point point) override;

private:
    EditFrame* Frame() const;
    void CreateNameBox(const std::string& text);
    // Whether the name box shows another name than the symbol's (a rename not yet stored).
    bool IsNameEdited() const;
    void StepHistory(bool bRedo);
    void ShowHint(const std::string& hint);
    void EndMouseEdit(ui::Point point);
    void MapZoomCommands();
    // Sets the scroll bars and the logical mapping from the zoom, the canvas and the view's size.
    void LayoutCanvas();
    // The next step of the zoom in direction (positive in, negative out).
    int SteppedZoom(int direction) const;
    ui::Point ViewMiddle() const;
    ui::Rect NameBoxPlace() const;
    void DrawGrid(ui::DC& dc, const ui::Size& canvas) const;
    void DrawCaptionStrip(ui::DC& dc, const ui::Size& canvas) const;
    void DrawGluePoints(ui::DC& dc) const;
    void DrawSelectionFrames(ui::DC& dc);
    void ShowMouseInCaption(ui::Point point);
    void ShowContextMenu(ui::Point point);
    void RepaintRefreshArea(bool bErase);

    void MapEditCommands();
    void MapHistoryCommands();
    void MapToolCommands();
    void MapLayoutCommands();
    void MapViewCommands();
    void Cut();
    void PasteCopies();
    void EditSelectedText();
    void DeleteGluePoint();
    // The auxiliary bar's command id under its rules: a symbol, then the selection count each one needs.
    void RunLayoutCommand(unsigned id);
    void Warn(const char* text);

    void MapDrawParameterNotices();
    void ApplyColor(ui::COLORREF color, unsigned pickerId);
    void ApplyLineThick();
    void ApplyLineStyle();
    void ChangeActiveState();
    void NotifyDrawParameter(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) const;
    // Repaints each selected object grown by 5 and marks the symbol modified, when anything is selected.
    void SelectionRestyled();

    std::unique_ptr<CSymbol> m_pSymbol;
    CIconwrightCtrl m_editCtrl;
    ui::COLORREF m_crBackground = ui::RGB(192, 192, 192);
    bool m_bShowGrid = true;
    ui::Edit m_editName;
    DrawParameterHandler m_drawParameterHandler;
    SymbolHistory m_history;
    // Whether a press began an edit that its release ends.
    bool m_bMouseEdit = false;
    ui::Point m_ptPress;
    std::string m_strHint;
    int m_nZoom = 100;
    ui::Point m_ptMouse;
    QScrollBar* m_pScrollH = nullptr;
    QScrollBar* m_pScrollV = nullptr;
};
