/*
 * Turns mouse input into edits of the current symbol, branching on the edit mode: create, select
 * or glue. In select mode a hover records what lies under the mouse in m_nHitCode and m_nHandle,
 * and the press reads those results to choose a drag, so a move has to come before the press. Drag
 * steps give XOR feedback; a move shifts the objects at once, while a resize, rotation or vertex
 * drag reaches the object only on release. m_strEditName carries the name of the current edit to
 * the view, which hands it to the history.
 */
#include "iconwright_canvas/CIconwrightCtrl.h"

#include <algorithm>

#include <QCursor>
#include <QPointF>

#include <ui/ClientDC.h>
#include <ui/Ids.h>
#include <ui/RectTracker.h>
#include <ui/Resources.h>
#include <ui/Wnd.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/AdjustRectByFont.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CTextInputDlg.h"
#include "sketchery/DirectedLike.h"

namespace {

constexpr ui::COLORREF kFeedbackColor = ui::RGB(255, 255, 128);

// Polyline, polygon and filled polygon, by the same numbers as the create kinds in CreateStepName.
// Only these get a vertex test while hovering.
bool IsVertexKind(int nType) {
    return nType == 2 || nType == 8 || nType == 9;
}

// Codes 0 to 3 are the corners of the frame and 4 to 7 its sides, as the cursors in CursorFor
// show. -1 means no handle.
bool IsHandle(int nCode) {
    return nCode >= 0 && nCode <= 7;
}

// "Create Rectangle" for the create tool of kind nKind.
std::string CreateStepName(int nKind) {
    static const char* const kKinds[] = {"Line",           "Polyline",       "Rectangle", "Filled Rectangle",
                                         "Ellipse",        "Filled Ellipse", "Arc",       "Polygon",
                                         "Filled Polygon", "Text",           "Image"};
    // Kinds count from 1, so kind 3 reads kKinds[2] and gives "Create Rectangle". A kind outside 1
    // to 11 falls back to plain "Create" instead of reading past the table.
    return nKind >= 1 && nKind <= 11 ? std::string("Create ") + kKinds[nKind - 1] : std::string("Create");
}

// XOR drawing on the owner for one step of a drag.
class XorDC : public ui::ClientDC {
public:
    // Drawing the same shape twice in XOR mode restores the pixels beneath it, which is how a drag
    // step removes the feedback of the step before.
    explicit XorDC(ui::Wnd* owner) : ui::ClientDC(owner) {
        SetROP2(ui::R2_XORPEN);
        SetBkMode(ui::TRANSPARENT);
    }
};

// The stored text as the dialog shows it: trailing "$" dropped, each "$$" a line break.
std::string TextForDialog(std::string text) {
    // Runs before the line breaks are made, so closing "$$" pairs vanish as well: "ab$$cd$$" ends
    // up as two lines with no empty third one.
    while (!text.empty() && text.back() == '$') {
        text.pop_back();
    }
    // "$$" and "\r\n" are both two characters long, so at + 2 is the first character after the
    // break. "a$$$b" becomes "a", a break and "$b".
    for (size_t at = text.find("$$"); at != std::string::npos; at = text.find("$$", at + 2)) {
        text.replace(at, 2, "\r\n");
    }
    return text;
}

} // namespace

CIconwrightCtrl::CIconwrightCtrl() = default;

CIconwrightCtrl::~CIconwrightCtrl() = default;

// The hit object and the hit codes belong to the previous symbol, so they are dropped together
// with a drag in progress. The view also passes null here when it is destroyed.
void CIconwrightCtrl::SetSymbol(CSymbol* pSymbol) {
    CBaseEditControl::SetSymbol(pSymbol);
    m_pHitObject = nullptr;
    m_bDragging = 0;
    m_nHitCode = -1;
    m_nHandle = -1;
    m_nGluePoint = -1;
    PlaceTracker();
}

void CIconwrightCtrl::DealForOutChangeSel() {
    CBaseEditControl::DealForOutChangeSel();
    PlaceTracker();
}

// Puts the handle frame around the current selection. With nothing selected the frame collapses to
// an empty rectangle at the origin.
void CIconwrightCtrl::PlaceTracker() {
    const CDrawObject* first = GetCurrentSelect();
    if (first) {
        m_tracker.SetGradientRect(first->GetNormalRect(1.0), first->GetRadian());
    } else {
        m_tracker.SetGradientRect(ui::Rect(0, 0, 0, 0), 0.0);
    }
}

// Caps the point at the symbol's width and height. Without a symbol the point passes through
// unchanged.
ui::Point CIconwrightCtrl::Clamp(ui::Point point) const {
    if (m_pSymbol) {
        point.x = std::min<int>(point.x, m_pSymbol->GetOriginWidth());
        point.y = std::min<int>(point.y, m_pSymbol->GetOriginHeight());
    }
    return point;
}

// The key counts as held if either the mouse message says so or the view has seen it go down; the
// view sets and clears m_bCtrlDown in its key handlers.
bool CIconwrightCtrl::CtrlHeld(unsigned nFlags) const {
    return (nFlags & ui::MK_CONTROL) != 0 || m_bCtrlDown != 0;
}

bool CIconwrightCtrl::ShiftHeld(unsigned nFlags) const {
    return (nFlags & ui::MK_SHIFT) != 0 || m_bShiftDown != 0;
}

// Covers the drawn extent of the selected objects and their handle frames, since handles can reach
// beyond the object. A local tracker measures the frames so that m_tracker keeps its state during
// a drag.
ui::Rect CIconwrightCtrl::SelectionArea() const {
    ui::Rect area;
    for (const CDrawObject* object : m_selectList) {
        CTrackerEx frame;
        frame.SetGradientRect(object->GetNormalRect(1.0), object->GetRadian());
        area.UnionRect(area, object->GetRealRect(1.0));
        area.UnionRect(area, frame.GetRefreshRect());
    }
    return area;
}

void CIconwrightCtrl::Repaint(const ui::Rect& rect) {
    if (m_pOwner && m_pOwner->IsWindow() && !rect.IsRectEmpty()) {
        m_pOwner->InvalidateRect(rect, false);
    }
}

// Maps a hit code to a cursor. Opposite handles share one: 0 and 2 lie on one diagonal, 1 and 3 on
// the other. Codes with no case, such as -1, give the arrow.
QCursor CIconwrightCtrl::CursorFor(int nHitCode) {
    using ui::StandardCursor;
    switch (nHitCode) {
    case kHitVertex:
        return ui::LoadCursor(iconwright::IDC_CROSSHAIR);
    case kHitRotate:
        return ui::LoadCursor(iconwright::IDC_ROTATE);
    case 0:
    case 2:
        return ui::LoadStandardCursor(StandardCursor::SizeNWSE);
    case 1:
    case 3:
        return ui::LoadStandardCursor(StandardCursor::SizeNESW);
    case 4:
    case 6:
        return ui::LoadStandardCursor(StandardCursor::SizeNS);
    case 5:
    case 7:
        return ui::LoadStandardCursor(StandardCursor::SizeWE);
    case kHitInside:
        return ui::LoadStandardCursor(StandardCursor::SizeAll);
    default:
        return ui::LoadStandardCursor(StandardCursor::Arrow);
    }
}

// ---- mouse entry points

void CIconwrightCtrl::OnLButtonDown(unsigned nFlags, ui::Point point) {
    switch (GetType()) {
    case kEditCreate:
        // The name is set before the handler runs because the view reads m_strEditName when it
        // closes the history step.
        m_strEditName = CreateStepName(GetSubType());
        HandlerCreateMouseDown(nFlags, point);
        break;
    case kEditSelect:
        SelectDown(nFlags, Clamp(point));
        break;
    case kEditGlue:
        GlueDown(point);
        break;
    default:
        break;
    }
}

void CIconwrightCtrl::OnMouseMove(unsigned nFlags, ui::Point point) {
    switch (GetType()) {
    case kEditCreate:
        HandlerCreateMouseMove(nFlags, point);
        break;
    case kEditSelect:
        point = Clamp(point);
        if (!m_pOwner) {
            return;
        }
        // SelectHover and SelectDrag use the first selected object without a null check, so
        // neither may run with an empty selection. Resetting the hit code also brings back the
        // arrow cursor.
        if (m_selectList.empty()) {
            m_nHitCode = -1;
            return;
        }
        m_bDragging ? SelectDrag(nFlags, point) : SelectHover(point);
        break;
    case kEditGlue:
        m_bDragging ? GlueDrag(point) : GlueHover(point);
        break;
    default:
        break;
    }
}

void CIconwrightCtrl::OnLButtonUp(unsigned nFlags, ui::Point point) {
    switch (GetType()) {
    case kEditCreate:
        HandlerCreateMouseUp(nFlags, point);
        break;
    case kEditSelect:
        SelectUp(nFlags, point);
        break;
    case kEditGlue:
        GlueUp(nFlags, point);
        break;
    default:
        break;
    }
}

void CIconwrightCtrl::OnRButton(unsigned nFlags, ui::Point point) {
    m_strEditName = CreateStepName(GetSubType());
    // A shape in progress is finished first. Only when none is being created does a right click on
    // an object switch back to the select mode.
    if (GetType() == kEditCreate && m_bCreating) {
        HandlerCreateRMouseDown(nFlags, point);
    } else if (m_pHitObject && GetType() != kEditSelect) {
        SetType(kEditSelect);
        SetSubType(kSelNone);
    }
}

void CIconwrightCtrl::OnLButtonDblClk(unsigned nFlags, ui::Point point) {
    if (GetType() == kEditCreate && m_bCreating) {
        m_strEditName = CreateStepName(GetSubType());
        // A double click ends a polyline or polygon as the right button does.
        HandlerCreateRMouseDown(nFlags, point);
        return;
    }
    if (GetType() != kEditSelect || !m_pHitObject || m_pHitObject->GetType() != 10) {
        return;
    }
    // The press of the double click may have started a drag; the dialog ends it.
    m_bDragging = 0;
    EditText(m_pHitObject);
}

// ---- select mode

void CIconwrightCtrl::SelectHover(ui::Point point) {
    m_nHandle = -1;
    switch (GetSubType()) {
    case kSelRotate:
        m_nHitCode = m_tracker.JudgePointPos(point, m_nHandle, 1);
        break;
    case kSelSeveral:
        // A group has no handles to test here; it can only be moved, by pressing one of its
        // selected members. m_pHitObject must be up to date, so the view runs its hit test before
        // passing the move on.
        m_nHitCode = m_pHitObject && m_pHitObject->IsSelected() ? kHitInside : -1;
        break;
    case kSelOne:
    case kSelVertex: {
        CDrawObject* first = GetCurrentSelect();
        // OnHitVertex stores the vertex found in the shape, and GetHitVertex reads it back below.
        if (auto* shape = dynamic_cast<CDrawBase*>(first); shape && IsVertexKind(first->GetType())) {
            shape->OnHitVertex(point);
        }
        // A vertex wins over a handle or the inside, so a vertex lying on a corner of the frame
        // can still be dragged.
        m_nHitCode = first->GetHitVertex() == -1 ? m_tracker.JudgePointPos(point, m_nHandle, 0) : kHitVertex;
        break;
    }
    default:
        m_nHitCode = -1;
        break;
    }
}

void CIconwrightCtrl::SelectDown(unsigned nFlags, ui::Point point) {
    m_ptLast = m_ptDown = point;
    m_strEditName = "Move";
    // Stays null when nothing is selected; the branches that start a drag on a single object test
    // it.
    CDrawObject* first = GetSubType() != kSelNone ? GetCurrentSelect() : nullptr;
    const bool adding = CtrlHeld(nFlags) || ShiftHeld(nFlags);
    switch (GetSubType()) {
    case kSelNone:
        if (m_pHitObject) {
            SetObjectSelect(m_pHitObject, 0);
        } else if (m_pOwner) {
            ui::RectTracker band;
            // The band is tracked to its end inside this call, so m_rect is final on return and no
            // drag is left for SelectUp to finish.
            if (band.TrackRubberBand(m_pOwner, point)) {
                SetSelectByRect(band.m_rect, 1.0);
                Repaint(band.m_rect);
            }
        }
        break;
    case kSelSeveral:
        if (!m_pHitObject) {
            SelectClear();
        } else if (m_pHitObject->IsSelected()) {
            // The pressed member becomes the reference object, which the view frames in a colour
            // of its own. Both the old and the new one are redrawn to swap the colours.
            if (m_pStdObject) {
                RefreshObject(m_pStdObject);
            }
            m_pStdObject = m_pHitObject;
            RefreshObject(m_pStdObject);
            m_bDragging = 1;
            // Records the area before anything moves; SelectUp joins it with the area at the end
            // so that both places are repainted.
            m_rcRefresh = SelectionArea();
        } else {
            SetObjectSelect(m_pHitObject, adding ? 1 : 0);
        }
        break;
    case kSelOne:
        // Handles are tested before the inside, so a press on the frame resizes rather than moves.
        // ReleaseMove takes its repaint area from the tracker in that case.
        if (IsHandle(m_nHandle) && first) {
            m_bDragging = 1;
            m_strEditName = "Resize";
        } else if ((m_nHitCode == kHitInside || m_nHitCode == kHitVertex) && first) {
            m_bDragging = 1;
            m_rcRefresh = first->GetRealRect(1.0);
            m_rcRefresh.InflateRect(5, 5);
            m_rcRefresh.UnionRect(m_rcRefresh, SelectionArea());
            // The sub type changes for the length of the drag so that SelectDrag and SelectUp take
            // their vertex branches; SelectUp sets it back to kSelOne.
            if (m_nHitCode == kHitVertex) {
                SetSubType(kSelVertex);
                m_strEditName = "Drag Vertex";
            }
        } else if (!m_pHitObject) {
            SelectClear();
        } else if (adding) {
            SetObjectSelect(m_pHitObject, 1);
        } else if (!m_pHitObject->IsSelected()) {
            SetObjectSelect(m_pHitObject, 0);
        }
        break;
    case kSelRotate:
        if (m_nHitCode == kHitRotate && first) {
            m_bDragging = 1;
            m_strEditName = "Rotate";
            m_rcRefresh = first->GetRealRect(1.0);
        } else if (m_pHitObject) {
            SetObjectSelect(m_pHitObject, 0);
        } else {
            SelectClear();
        }
        break;
    default:
        break;
    }
}

// One drag step: remove the feedback of the last step, apply the change, draw the feedback again.
// The order matters, because the XOR erase only works while the geometry is still that of the last
// drawing.
void CIconwrightCtrl::SelectDrag(unsigned nFlags, ui::Point point) {
    CDrawObject* first = GetCurrentSelect();
    XorDC dc(m_pOwner);
    const int dx = point.x - m_ptLast.x;
    const int dy = point.y - m_ptLast.y;
    switch (GetSubType()) {
    case kSelOne:
        m_tracker.m_crTracker = kFeedbackColor;
        if (m_nHitCode == kHitInside) {
            // The object itself moves by the distance since the last step, so m_ptLast has to
            // advance each time or the distances would add up twice.
            first->OnDraw(dc, first->GetNormalRect(1.0, false), first->GetRadian(), kDrawOutline);
            first->OnOffset(dx, dy, 1.0);
            first->OnDraw(dc, first->GetNormalRect(1.0, false), first->GetRadian(), kDrawOutline);
            m_ptLast = point;
        } else if (IsHandle(m_nHitCode)) {
            // Shift keeps the proportions, except of a text, whose size follows its font.
            const int keep = first->GetType() != 10 && ShiftHeld(nFlags) ? 1 : 0;
            // Only the tracker's frame follows the mouse while resizing; ReleaseMove gives the
            // object its new rectangle.
            m_tracker.Draw(dc);
            m_tracker.DoChangePoint(QPointF(point.x, point.y), m_nHandle, 0, keep);
            m_tracker.Draw(dc);
        }
        m_pSymbol->SetModified(true);
        break;
    case kSelSeveral:
        for (CDrawObject* object : m_selectList) {
            object->OnDraw(dc, object->GetNormalRect(1.0, false), object->GetRadian(), kDrawScreen);
            object->OnOffset(dx, dy, 1.0);
            object->OnDraw(dc, object->GetNormalRect(1.0, false), object->GetRadian(), kDrawScreen);
        }
        m_ptLast = point;
        m_pSymbol->SetModified(true);
        break;
    case kSelRotate:
        m_tracker.m_crTracker = kFeedbackColor;
        m_tracker.Draw(dc, true);
        // Turns the frame only; ReleaseRotate turns the object. m_ptLast is left at the press
        // point here, and SelectUp compares against it to recognise a click without a drag.
        m_tracker.DoChangePoint(QPointF(point.x, point.y), m_nHandle, 1, 0);
        m_tracker.Draw(dc, true);
        break;
    case kSelVertex:
        // The vertex keeps its stored position during the drag. The first call cancels the lines
        // drawn to the last mouse point, the second draws them to the new one.
        DragVertexLines(dc, m_ptLast, first);
        DragVertexLines(dc, point, first);
        m_ptLast = point;
        m_pSymbol->SetModified(true);
        break;
    default:
        break;
    }
}

// Draws the dotted lines from the neighbours of the hit vertex to the given point.
void CIconwrightCtrl::DragVertexLines(ui::DC& dc, ui::Point point, CDrawObject* pObject) const {
    auto* shape = dynamic_cast<CDrawBase*>(pObject);
    if (!shape) {
        return;
    }
    const int count = shape->GetPointNumber();
    const int vertex = shape->GetHitVertex();
    const bool open = shape->GetType() == 2;
    int previous = vertex - 1;
    int next = vertex + 1;
    // A closed shape wraps around: with 5 points, vertex 0 has neighbours 4 and 1. A polyline has
    // open ends, so its vertex 0 gets only the line to point 1.
    if (previous < 0) {
        previous = open ? -1 : count - 1;
    }
    if (next >= count) {
        next = open ? -1 : 0;
    }
    const ui::Pen pen = dc.SelectObject(ui::Pen(ui::PS_DOT, 1, kFeedbackColor));
    if (previous >= 0 && previous != vertex) {
        dc.MoveTo(shape->GetPoint(previous));
        dc.LineTo(point);
    }
    // In a closed shape of 2 points both neighbours are the same point. Drawing that segment a
    // second time would cancel it in XOR mode, so it is skipped.
    if (next >= 0 && next != vertex && next != previous) {
        dc.MoveTo(point);
        dc.LineTo(shape->GetPoint(next));
    }
    dc.SelectObject(pen);
}

void CIconwrightCtrl::SelectUp(unsigned nFlags, ui::Point point) {
    if (!m_bDragging || !m_pSymbol) {
        return;
    }
    m_bDragging = 0;
    CDrawObject* first = GetCurrentSelect();
    if (!first) {
        return;
    }
    switch (GetSubType()) {
    case kSelSeveral: {
        const int dx = m_ptLast.x - m_ptDown.x;
        const int dy = m_ptLast.y - m_ptDown.y;
        // The distance from press to last step tells a drag from a click. Copy and Paste belong to
        // the view, so duplicating needs an owner of that type.
        if ((dx != 0 || dy != 0) && CtrlHeld(nFlags) && dynamic_cast<CIconwrightView*>(m_pOwner)) {
            Duplicate(dx, dy);
            m_pSymbol->SetModified(true);
        }
        ui::Rect area = SelectionArea();
        area.UnionRect(area, m_rcRefresh);
        Repaint(area);
        break;
    }
    case kSelOne:
        ReleaseMove(nFlags, first);
        break;
    case kSelRotate:
        if (point == m_ptLast) {
            // Released where it was pressed: the object stays; only the feedback goes.
            Repaint(m_tracker.GetRefreshRect());
            m_tracker.SetGradientRect(first->GetNormalRect(1.0), first->GetRadian());
            return;
        }
        ReleaseRotate(point, first);
        break;
    case kSelVertex:
        // Here the vertex takes its new position. m_rcRefresh covers the object as it was at the
        // press, RefreshObject as it is now.
        first->OnAdjustVertex(point, 1.0);
        RefreshObject(first);
        SetSubType(kSelOne);
        Repaint(m_rcRefresh);
        m_pSymbol->SetModified(true);
        break;
    default:
        break;
    }
    m_nHitCode = -1;
    // Read again, because duplicating may have changed the selection. For several objects the
    // control's own tracker stays empty; the view draws a frame for each of them.
    first = GetCurrentSelect();
    if (GetSubType() == kSelSeveral || !first) {
        m_tracker.SetGradientRect(ui::Rect(0, 0, 0, 0), 0.0);
    } else {
        m_tracker.SetGradientRect(first->GetNormalRect(1.0), first->GetRadian());
    }
}

void CIconwrightCtrl::ReleaseMove(unsigned nFlags, CDrawObject* pFirst) {
    const ui::Rect rect = m_tracker.ComputeNormalRect();
    RefreshObject(pFirst);
    if (m_nHitCode == kHitInside) {
        const int dx = m_ptLast.x - m_ptDown.x;
        const int dy = m_ptLast.y - m_ptDown.y;
        // A press and release at the same spot changes nothing, so neither a copy nor the modified
        // mark is made.
        if (dx == 0 && dy == 0) {
            return;
        }
        if (CtrlHeld(nFlags) && dynamic_cast<CIconwrightView*>(m_pOwner)) {
            Duplicate(dx, dy);
            m_pSymbol->SetModified(true);
        } else {
            Repaint(m_rcRefresh);
        }
        RefreshObject(GetCurrentSelect());
    } else if (IsHandle(m_nHitCode)) {
        // The resized frame is handed to the object only now. The refresh before this branch
        // covers its old place, the one after it the new place.
        pFirst->OnAdjustRect(DirectedLike(pFirst, rect), 1.0);
        Repaint(m_tracker.GetRefreshRect());
        m_pSymbol->SetModified(true);
        RefreshObject(pFirst);
    }
}

void CIconwrightCtrl::ReleaseRotate(ui::Point, CDrawObject* pFirst) {
    RefreshObject(pFirst);
    // OnRotate takes a difference, not an angle: with the object at 0.5 and the tracker at 0.8
    // radians it gets 0.3.
    pFirst->OnRotate(static_cast<float>(m_tracker.m_dAngle - pFirst->GetRadian()));
    // Has to come before SetGradientRect, which replaces the frame whose feedback is still on the
    // screen.
    m_rcRefresh.UnionRect(m_rcRefresh, m_tracker.GetRefreshRect());
    m_tracker.SetGradientRect(pFirst->GetNormalRect(1.0), pFirst->GetRadian());
    Repaint(m_rcRefresh);
    RefreshObject(pFirst);
    m_pSymbol->SetModified(true);
}

// The owner must be a CIconwrightView, which both callers check, since the cast is used here
// without a test.
void CIconwrightCtrl::Duplicate(int dx, int dy) {
    auto* view = dynamic_cast<CIconwrightView*>(m_pOwner);
    m_strEditName = "Duplicate";
    // The drag moved the originals: the copies are taken there, the originals go back, and the copies
    // land where the mouse left them.
    view->Copy();
    // After a drag of (30, 10) this moves the originals by (-30, -10). The last call takes away
    // the kPasteOffset that Paste adds.
    MoveSelect(ui::Point(-dx, -dy), 0);
    view->Paste();
    MoveSelect(ui::Point(-CIconwrightView::kPasteOffset, -CIconwrightView::kPasteOffset), 0);
}

void CIconwrightCtrl::EditText(CDrawObject* pObject) {
    auto* text = dynamic_cast<CDrawText*>(pObject);
    if (!text) {
        return;
    }
    SetObjectSelect(text, 0);
    m_strEditName = "Edit Text";
    CTextInputDlg dialog(m_pOwner);
    dialog.SetText(TextForDialog(text->GetText()));
    dialog.m_logFont = text->GetTextFont();
    if (dialog.DoModal() != ui::IDOK) {
        return;
    }
    // The area is collected in two halves, before and after the change, since a new text or font
    // can make the object smaller or larger.
    ui::Rect area = text->GetRealRect(1.0);
    area.UnionRect(area, SelectionArea());
    text->SetText(dialog.GetText());
    ui::Rect rect = text->GetNormalRect(1.0, false);
    {
        // The device context serves only to fit the rectangle to the text in the chosen font, and
        // the block ends its life before the object is changed.
        ui::ClientDC dc(m_pOwner);
        AdjustRectByFont(dc, rect, dialog.GetText(), dialog.m_logFont);
    }
    text->OnAdjustRect(rect, 1.0);
    text->SetTextFont(dialog.m_logFont);
    PlaceTracker();
    area.UnionRect(area, text->GetRealRect(1.0));
    area.UnionRect(area, SelectionArea());
    area.InflateRect(5, 5);
    Repaint(area);
    m_pSymbol->SetModified(true);
}
