// Glue-point mode of the edit control: glue points are picked within 2 pixels, dragged with an XOR cross
// and added by Ctrl+click.
#include "iconwright_canvas/CIconwrightCtrl.h"

#include <cstdlib>

#include <ui/ClientDC.h>
#include <ui/Wnd.h>

#include "sketchery/CSymbol.h"
#include "sketchery/DrawGluePoint.h"

namespace {

constexpr ui::COLORREF kGlueFeedbackColor = ui::RGB(200, 200, 200);

// A square of side 10 around a glue point, used to repaint its cross: (100, 50) gives 95 to 105 by
// 45 to 55.
ui::Rect Square(ui::Point p) {
    return ui::Rect(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
}

} // namespace

void CIconwrightCtrl::GlueHover(ui::Point point) {
    m_nGluePoint = -1;
    m_nHitCode = -1;
    if (!m_pSymbol) {
        return;
    }
    // The first point in range wins where several lie close together. For a point at x = 50 the
    // mouse may be at 48 to 52, but not at 53.
    for (int i = 0; i < m_pSymbol->GetGluePointNumber(); ++i) {
        const ui::Point glue = m_pSymbol->GetGluePointAt(i);
        if (std::abs(glue.x - point.x) < 3 && std::abs(glue.y - point.y) < 3) {
            m_nGluePoint = static_cast<short>(i);
            m_nHitCode = kHitVertex;
            return;
        }
    }
}

void CIconwrightCtrl::GlueDown(ui::Point point) {
    m_ptDown = point;
    m_strEditName = "Move Glue Point";
    if (m_nGluePoint >= 0 && m_pSymbol) {
        const ui::Point glue = m_pSymbol->GetGluePointAt(m_nGluePoint);
        // The press may be away from the last hover position, so the hit is checked again with the
        // same tolerance. If it fails, the release can still add a point with Ctrl.
        if (std::abs(glue.x - point.x) >= 3 || std::abs(glue.y - point.y) >= 3) {
            m_nGluePoint = -1;
            m_nHitCode = -1;
        }
    }
    if (m_nHitCode == kHitVertex) {
        m_ptLast = point;
        m_rcRefresh = Square(point);
        m_bDragging = 1;
    }
}

void CIconwrightCtrl::GlueDrag(ui::Point point) {
    if (m_nGluePoint < 0 || !m_pSymbol) {
        return;
    }
    {
        ui::ClientDC dc(m_pOwner);
        dc.SetROP2(ui::R2_XORPEN);
        dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, kGlueFeedbackColor));
        if (m_nHitCode == kHitVertex) {
            // The cross at m_ptLast is drawn again to cancel it before the point moves. The symbol
            // is updated at each step, so the release has no position left to store.
            DrawGluePoint(dc, m_ptLast);
            m_pSymbol->SetGluePointAt(m_nGluePoint, point);
            DrawGluePoint(dc, point);
            m_ptLast = point;
        }
    }
    m_pSymbol->SetModified(true);
}

void CIconwrightCtrl::GlueUp(unsigned nFlags, ui::Point point) {
    m_bDragging = 0;
    if (!m_pSymbol) {
        return;
    }
    // A hit code still set means an existing point was held. Its starting square is repainted here
    // and the square at the release point below, covering both ends of the drag.
    if (m_nHitCode == kHitVertex) {
        m_pSymbol->SetModified(true);
        Repaint(m_rcRefresh);
    } else if (CtrlHeld(nFlags)) {
        m_strEditName = "Add Glue Point";
        m_pSymbol->AddGluePoint(point);
        m_pSymbol->SetModified(true);
    }
    Repaint(Square(point));
}
