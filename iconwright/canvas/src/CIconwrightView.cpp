#include "iconwright_canvas/CIconwrightView.h"

#include <ui/DC.h>
#include <ui/FrameWnd.h>

#include "iconwright_canvas/ObjectClipboard.h"
#include "iconwright_canvas/StateSource.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/CTrackerEx.h"
#include "sketchery/DrawGluePoint.h"

CIconwrightView::CIconwrightView() {
    m_editCtrl.SetOwner(this);
    MapDrawParameterNotices();
}

CIconwrightView::~CIconwrightView() {
    m_editCtrl.SetSymbol(nullptr);
}

void CIconwrightView::SetSymbol(CSymbol* pSymbol) {
    m_pSymbol.reset(pSymbol);
    m_editCtrl.SetSymbol(pSymbol);
    m_editCtrl.SetStdObject(nullptr);
    m_editCtrl.GetSelectObjectList().clear();
    m_editCtrl.SetSubType(0);
    if (!m_pSymbol) {
        return;
    }
    if (auto* states = dynamic_cast<StateSource*>(GetParentFrame())) {
        m_pSymbol->SetActiveState(states->GetSelectedStateBit());
    }
}

void CIconwrightView::OnInitialUpdate() {
    ui::View::OnInitialUpdate();
    m_editCtrl.SetOwner(this);
    m_editCtrl.SetMapPath(CSymbolManager::Instance()->GetFilePath());
}

ui::Size CIconwrightView::GetCanvasSize() const {
    if (!m_pSymbol) {
        return ui::Size(kDefaultExtent, kDefaultExtent);
    }
    return ui::Size(m_pSymbol->GetOriginWidth(), m_pSymbol->GetOriginHeight());
}

void CIconwrightView::OnDraw(ui::DC& dc) {
    ui::Rect client = GetClientRect();
    dc.FillSolidRect(client, kOutsideColor);
    const ui::Size canvas = GetCanvasSize();
    dc.FillSolidRect(ui::Rect(0, 0, canvas.cx, canvas.cy), m_crBackground);
    dc.DrawEdge(client, ui::EDGE_SUNKEN, ui::BF_RECT);
    if (m_bShowGrid) {
        DrawGrid(dc, canvas);
    }
    if (!m_pSymbol) {
        return;
    }
    m_pSymbol->DrawSymbol(dc, 1.0, kDrawScreen);
    DrawGluePoints(dc);
    DrawSelectionFrames(dc);
}

void CIconwrightView::DrawGrid(ui::DC& dc, const ui::Size& canvas) const {
    const ui::COLORREF inverse =
        ui::RGB(255 - ui::GetRValue(m_crBackground), 255 - ui::GetGValue(m_crBackground),
                255 - ui::GetBValue(m_crBackground));
    const ui::Pen previous = dc.SelectObject(ui::Pen(ui::PS_DOT, 1, inverse));
    const int previousRop = dc.SetROP2(ui::R2_COPYPEN);
    const int stepX = canvas.cx / 10;
    const int stepY = canvas.cy / 10;
    for (int k = 0; k <= 10; ++k) {
        dc.MoveTo(k * stepX, 0);
        dc.LineTo(k * stepX, canvas.cy);
        dc.MoveTo(0, k * stepY);
        dc.LineTo(canvas.cx, k * stepY);
    }
    dc.SetROP2(previousRop);
    dc.SelectObject(previous);
}

void CIconwrightView::DrawGluePoints(ui::DC& dc) const {
    const ui::Pen previous = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, kGlueColor));
    for (int i = 0; i < m_pSymbol->GetGluePointNumber(); ++i) {
        DrawGluePoint(dc, m_pSymbol->GetGluePointAt(i));
    }
    dc.SelectObject(previous);
}

void CIconwrightView::DrawSelectionFrames(ui::DC& dc) {
    const int subType = m_editCtrl.GetSubType();
    if (m_editCtrl.GetType() != kEditSelect || subType == kSelNone) {
        return;
    }
    // A frame of its own: the control's tracker may be in the middle of a drag.
    CTrackerEx frame;
    frame.m_crTracker = kFrameColor;
    for (const CDrawObject* object : m_editCtrl.GetSelectObjectList()) {
        frame.SetGradientRect(object->GetNormalRect(1.0), object->GetRadian());
        frame.Draw(dc, subType == kSelRotate);
    }
    const CDrawObject* standard = m_editCtrl.GetStdObject();
    if (subType == kSelSeveral && standard) {
        frame.m_crTracker = kStdFrameColor;
        frame.SetGradientRect(standard->GetNormalRect(1.0), standard->GetRadian());
        frame.Draw(dc);
    }
}

void CIconwrightView::OnHitTest(ui::Point point) {
    m_editCtrl.m_pHitObject = nullptr;
    if (!m_pSymbol) {
        return;
    }
    for (const auto& object : m_pSymbol->GetDrawList()) {
        if (!object->IsDeleted() && object->GetState() == m_pSymbol->GetActiveState() &&
            object->IsPointIn(object->GetNormalRect(1.0, false), object->GetRadian(), point)) {
            m_editCtrl.m_pHitObject = object.get();
            return;
        }
    }
}

void CIconwrightView::Copy() {
    auto* clipboard = dynamic_cast<ObjectClipboard*>(GetParentFrame());
    if (!clipboard) {
        return;
    }
    auto& copies = clipboard->GetClipboardObjects();
    copies.clear();
    for (const CDrawObject* object : m_editCtrl.GetSelectObjectList()) {
        std::unique_ptr<CDrawObject> copy(CDrawObject::CreateObject(object->GetType()));
        if (copy) {
            copy->CopyObject(object, false);
            copies.push_back(std::move(copy));
        }
    }
}

void CIconwrightView::Paste() {
    auto* clipboard = dynamic_cast<ObjectClipboard*>(GetParentFrame());
    if (!m_pSymbol || !clipboard) {
        return;
    }
    m_editCtrl.SelectClear();
    for (const auto& source : clipboard->GetClipboardObjects()) {
        CDrawObject* copy = CDrawObject::CreateObject(source->GetType());
        if (!copy) {
            continue;
        }
        copy->CopyObject(source.get(), false);
        m_pSymbol->AddDrawItem(copy);
        copy->SetSelected(1);
        m_editCtrl.GetSelectObjectList().push_back(copy);
        ui::Rect area = copy->GetRealRect(1.0);
        area.InflateRect(5, 5);
        InvalidateRect(area, false);
    }
    m_editCtrl.MoveSelect(ui::Point(kPasteOffset, kPasteOffset), 1);
    m_editCtrl.DealForOutChangeSel();
    m_pSymbol->SetModified(true);
}

void CIconwrightView::OnLButtonDown(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        m_editCtrl.OnLButtonDown(flags, point);
    }
    ui::View::OnLButtonDown(flags, point);
}

void CIconwrightView::OnLButtonUp(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        m_editCtrl.OnLButtonUp(flags, point);
        // What lies under the mouse may have moved with the drag.
        if (m_editCtrl.GetType() != kEditGlue) {
            OnHitTest(point);
        }
    }
    ui::View::OnLButtonUp(flags, point);
}

void CIconwrightView::OnLButtonDblClk(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        m_editCtrl.OnLButtonDblClk(flags, point);
    }
    ui::View::OnLButtonDblClk(flags, point);
}

void CIconwrightView::OnMouseMove(unsigned flags, ui::Point point) {
    ShowMouseInCaption(point);
    if (!m_pSymbol) {
        return;
    }
    if (m_editCtrl.GetType() != kEditGlue) {
        OnHitTest(point);
    }
    m_editCtrl.OnMouseMove(flags, point);
    // The cursor shows at once what the move found, not only from the next move on.
    OnSetCursor();
}

void CIconwrightView::OnRButtonUp(unsigned flags, ui::Point point) {
    if (!m_pSymbol) {
        return;
    }
    // Create mode has no menu: the right button ends a shape or goes back to selecting.
    if (m_editCtrl.GetType() == kEditCreate && (m_editCtrl.m_bCreating || m_editCtrl.m_pHitObject)) {
        m_editCtrl.OnRButton(flags, point);
    }
}

bool CIconwrightView::OnSetCursor() {
    SetCursor(CIconwrightCtrl::CursorFor(m_editCtrl.m_nHitCode));
    return true;
}

void CIconwrightView::ShowMouseInCaption(ui::Point point) {
    ui::FrameWnd* frame = GetParentFrame();
    if (!frame) {
        return;
    }
    std::string caption = frame->GetWindowText().substr(0, kTitleLength);
    caption += " (" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
    frame->SetWindowText(caption);
}
