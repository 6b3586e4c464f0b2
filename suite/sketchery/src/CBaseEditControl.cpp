/*
 * Runs the selection over a symbol's draw list, marks its objects deleted and asks the owner
 * window to repaint what changed. The selection lives twice, as raw pointers in m_selectList and
 * as a flag in each object, so code that selects an object must write both. Once the list is
 * final, DealForOutChangeSel turns its size into the sub-type for select mode. Repaints run from
 * RefreshObject, which works out the area, to RefreshArea, which invalidates it.
 */
#include "sketchery/CBaseEditControl.h"

#include <algorithm>

#include <ui/Wnd.h>

#include "EditCreation.h"
#include "sketchery/CDrawObject.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CTrackerEx.h"

CBaseEditControl::CBaseEditControl() = default;

CBaseEditControl::~CBaseEditControl() = default;

void CBaseEditControl::SetSymbol(CSymbol* pSymbol) {
    CancelCreate();
    m_pSymbol = pSymbol;
    // These point into the previous symbol's draw list and must not outlive the switch.
    m_selectList.clear();
    m_pStdObject = nullptr;
}

// Setting the type it already has leaves a half-drawn shape in progress; a real change cancels it.
void CBaseEditControl::SetType(int nType) {
    if (nType != m_nType) {
        CancelCreate();
    }
    m_nType = nType;
}

void CBaseEditControl::SetSubType(int nSubType) {
    if (nSubType != m_nSubType) {
        CancelCreate();
    }
    m_nSubType = nSubType;
}

// Null, deleted objects and objects of a state other than the active one are refused, as is
// everything while no symbol is set.
bool CBaseEditControl::IsEditable(const CDrawObject* pObject) const {
    return pObject && m_pSymbol && !pObject->IsDeleted() &&
           pObject->GetState() == m_pSymbol->GetActiveState();
}

void CBaseEditControl::SelectAll() {
    if (!m_pSymbol) {
        return;
    }
    // Objects already selected keep their place in the list, so a non-empty selection keeps its
    // front, which GetCurrentSelect returns.
    for (const auto& object : m_pSymbol->GetDrawList()) {
        if (IsEditable(object.get()) && !object->IsSelected()) {
            object->SetSelected(1);
            m_selectList.push_back(object.get());
            RefreshObject(object.get());
        }
    }
    DealForOutChangeSel();
}

void CBaseEditControl::SelectReverse() {
    if (!m_pSymbol) {
        return;
    }
    // Collected in draw order, so the first newly selected object in that order becomes the
    // current one.
    std::vector<CDrawObject*> reversed;
    for (const auto& object : m_pSymbol->GetDrawList()) {
        if (!IsEditable(object.get())) {
            continue;
        }
        object->SetSelected(object->IsSelected() ? 0 : 1);
        if (object->IsSelected()) {
            reversed.push_back(object.get());
        }
        RefreshObject(object.get());
    }
    m_selectList = std::move(reversed);
    if (m_pStdObject && !m_pStdObject->IsSelected()) {
        m_pStdObject = nullptr;
    }
    DealForOutChangeSel();
}

void CBaseEditControl::SelectClear() {
    for (CDrawObject* object : m_selectList) {
        object->SetSelected(0);
        RefreshObject(object);
    }
    m_selectList.clear();
    m_pStdObject = nullptr;
    DealForOutChangeSel();
}

void CBaseEditControl::SetObjectSelect(CDrawObject* pObject, int nMode) {
    if (!pObject) {
        return;
    }
    // Mode 0 makes pObject the sole selection; any other mode adds it. The search below keeps it
    // from being listed twice.
    if (nMode == 0) {
        for (CDrawObject* object : m_selectList) {
            if (object != pObject) {
                object->SetSelected(0);
                RefreshObject(object);
            }
        }
        m_selectList.clear();
    }
    if (std::find(m_selectList.begin(), m_selectList.end(), pObject) == m_selectList.end()) {
        m_selectList.push_back(pObject);
    }
    pObject->SetSelected(1);
    if (m_pStdObject && !m_pStdObject->IsSelected()) {
        m_pStdObject = nullptr;
    }
    RefreshObject(pObject);
    DealForOutChangeSel();
}

void CBaseEditControl::SetSelectByRect(const ui::Rect& rect, double scale) {
    if (!m_pSymbol || scale <= 0.0) {
        return;
    }
    // From view to drawing units, cut towards zero: 101 at scale 2 gives 50.
    const auto unscale = [scale](int v) { return static_cast<int>(v / scale); };
    const ui::Point corner1(unscale(rect.left), unscale(rect.top));
    const ui::Point corner2(unscale(rect.right), unscale(rect.bottom));
    for (CDrawObject* object : m_selectList) {
        object->SetSelected(0);
        RefreshObject(object);
    }
    m_selectList.clear();
    for (const auto& object : m_pSymbol->GetDrawList()) {
        if (IsEditable(object.get()) && object->IsPointIn(corner1, corner2)) {
            object->SetSelected(1);
            m_selectList.push_back(object.get());
            RefreshObject(object.get());
        }
    }
    if (m_pStdObject && !m_pStdObject->IsSelected()) {
        m_pStdObject = nullptr;
    }
    DealForOutChangeSel();
}

CDrawObject* CBaseEditControl::GetCurrentSelect() const {
    return m_selectList.empty() ? nullptr : m_selectList.front();
}

ui::Rect CBaseEditControl::GetSelRect() const {
    ui::Rect area;
    for (const CDrawObject* object : m_selectList) {
        area.UnionRect(area, object->GetRealRect(1.0));
    }
    return area;
}

// Outside select mode the sub-type holds something else, in create mode the kind of shape to draw,
// so it is left alone.
void CBaseEditControl::DealForOutChangeSel() {
    if (m_nType != kEditSelect) {
        return;
    }
    const int count = GetSelectCount();
    m_nSubType = count == 0 ? kSelNone : count == 1 ? kSelOne : kSelSeveral;
}

void CBaseEditControl::RefreshObject(const CDrawObject* pObject) {
    if (!pObject) {
        return;
    }
    // The selection frame can reach past the object (handles, a turned line's frame).
    CTrackerEx frame;
    frame.SetGradientRect(pObject->GetNormalRect(1.0), pObject->GetRadian());
    ui::Rect area = pObject->GetRealRect(1.0);
    area.UnionRect(area, frame.GetRefreshRect());
    RefreshArea(area);
}

void CBaseEditControl::RefreshArea(const ui::Rect& rect) {
    if (!m_pOwner || !m_pOwner->IsWindow() || rect.IsRectEmpty()) {
        return;
    }
    ui::Rect area = rect;
    // Five units on each side: (10, 10, 30, 20) becomes (5, 5, 35, 25).
    area.InflateRect(5, 5);
    m_pOwner->InvalidateRect(area, false);
}

void CBaseEditControl::DelSelect() {
    if (m_selectList.empty()) {
        return;
    }
    // Objects stay in the draw list with the deleted mark, which IsEditable then refuses; nothing
    // is freed here.
    for (CDrawObject* object : m_selectList) {
        RefreshObject(object);
        object->SetSelected(0);
        object->SetDeleted(true);
    }
    m_selectList.clear();
    m_pStdObject = nullptr;
    if (m_pSymbol) {
        m_pSymbol->SetModified(true);
    }
    DealForOutChangeSel();
}

// Sets the pen and fill that AddCreated gives to shapes made later; existing objects keep theirs.
// -1 leaves a value as it is, and other thicknesses below 1 become 1, so 0 and -5 both give 1.
void CBaseEditControl::ModifyContext(int nThick, int nStyle, ui::COLORREF crLine, ui::COLORREF crFill) {
    constexpr ui::COLORREF kLeave = static_cast<ui::COLORREF>(-1);
    if (nThick != -1) {
        m_nThick = nThick < 1 ? 1 : nThick;
    }
    if (nStyle != -1) {
        m_nStyle = nStyle;
    }
    if (crLine != kLeave) {
        m_crLine = crLine;
    }
    if (crFill != kLeave) {
        m_crFill = crFill;
    }
}
