#pragma once

#include <string>

#include <ui/Rect.h>

#include "sketchery/CBaseEditControl.h"
#include "sketchery/CTrackerEx.h"

class CDrawObject;
class QCursor;
namespace ui {
class DC;
}

// Hit code over a vertex of the single selected polyline or polygon, or over a glue point.
inline constexpr int kHitVertex = -3;

// Iconwright's edit control. In create mode it hands the mouse to the library; in select mode it
// selects (by click and rubber band), moves, resizes, rotates, drags vertices, duplicates by Ctrl-drag
// and edits texts on double click; in glue-point mode it places and moves glue points. Feedback is drawn
// in XOR on the owner view and the touched areas are repainted when a drag ends.
class CIconwrightCtrl : public CBaseEditControl {
public:
    CIconwrightCtrl();
    ~CIconwrightCtrl() override;

    // Takes a new symbol, forgetting the object under the cursor and any drag.
    void SetSymbol(CSymbol* pSymbol) override;
    // Also places the tracker on the first selected object (or empties it).
    void DealForOutChangeSel() override;

    // Mouse events of the canvas, with the key flags (MK_*) and the point in canvas pixels.
    void OnLButtonDown(unsigned nFlags, ui::Point point);
    void OnMouseMove(unsigned nFlags, ui::Point point);
    void OnLButtonUp(unsigned nFlags, ui::Point point);
    void OnLButtonDblClk(unsigned nFlags, ui::Point point);
    // The cursor the view shows for a hit code: the crosshair (139) over a vertex or glue point, the
    // rotation cursor (1010) over the rotation handle, sizing cursors over the handles, the move cursor
    // inside, the arrow elsewhere.
    static QCursor CursorFor(int nHitCode);
    // The right button in create mode: ends a polyline or polygon in progress, or else, over an object,
    // switches to the select tool.
    void OnRButton(unsigned nFlags, ui::Point point);
    // Selects the text object pObject alone and asks for its text and font in the text dialog; OK applies
    // both and fits its rectangle to the text.
    void EditText(CDrawObject* pObject);

    // The object under the cursor, set by the view on every mouse move.
    CDrawObject* m_pHitObject = nullptr;
    // The selection frame of the first selected object; its colour and angle serve the drag feedback.
    CTrackerEx m_tracker;
    // The sizing handle under the cursor, 0 to 7, -1 for none.
    short m_nHandle = -1;
    // What a press would act on: -3 vertex or glue point, -2 rotation handle, -1 nothing, 0 to 7 a
    // sizing handle, 8 inside the frame (move).
    int m_nHitCode = -1;
    // The last left press, the last point a drag handled, and the area to repaint when the drag ends.
    ui::Point m_ptDown;
    ui::Point m_ptLast;
    ui::Rect m_rcRefresh;
    int m_bDragging = 0;
    // The glue point under the cursor, -1 for none.
    short m_nGluePoint = -1;
    // Whether Ctrl and Shift are held (kept by the view's key handling; the mouse flags count too).
    int m_bCtrlDown = 0;
    int m_bShiftDown = 0;
    // The name of the edit the last gesture made ("Move", "Create Rectangle" ...), as the undo history
    // shows it.
    std::string m_strEditName;

private:
    ui::Point Clamp(ui::Point point) const;
    bool CtrlHeld(unsigned nFlags) const;
    bool ShiftHeld(unsigned nFlags) const;
    // The area of the selected objects with their frames.
    ui::Rect SelectionArea() const;
    void Repaint(const ui::Rect& rect);
    void PlaceTracker();

    void SelectHover(ui::Point point);
    void SelectDown(unsigned nFlags, ui::Point point);
    void SelectDrag(unsigned nFlags, ui::Point point);
    void SelectUp(unsigned nFlags, ui::Point point);
    void DragVertexLines(ui::DC& dc, ui::Point point, CDrawObject* pObject) const;
    void ReleaseMove(unsigned nFlags, CDrawObject* pFirst);
    void ReleaseRotate(ui::Point point, CDrawObject* pFirst);
    void Duplicate(int dx, int dy);

    void GlueHover(ui::Point point);
    void GlueDown(ui::Point point);
    void GlueDrag(ui::Point point);
    void GlueUp(unsigned nFlags, ui::Point point);
};
