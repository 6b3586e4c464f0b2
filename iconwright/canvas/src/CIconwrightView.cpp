#include "iconwright_canvas/CIconwrightView.h"

#include <ui/DC.h>
#include <ui/FrameWnd.h>

#include "iconwright_canvas/StateSource.h"
#include "sketchery/CSymbol.h"

CIconwrightView::CIconwrightView() {
    MapDrawParameterNotices();
}

CIconwrightView::~CIconwrightView() = default;

void CIconwrightView::SetSymbol(CSymbol* pSymbol) {
    m_pSymbol.reset(pSymbol);
    if (!m_pSymbol) {
        return;
    }
    if (auto* states = dynamic_cast<StateSource*>(GetParentFrame())) {
        m_pSymbol->SetActiveState(states->GetSelectedStateBit());
    }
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
