/*
 * Turns line style codes into pens and brackets the drawing of one object with a save and restore
 * of the device context. A PaintScope changes the painter when it is constructed and its
 * destructor undoes that, so it has to live until the object is drawn.
 */
#include "PaintHelpers.h"

#include <algorithm>
#include <cmath>

#include "sketchery/CDrawBase.h"

namespace sketchery {

ui::Pen StylePen(int style, int thick, double lineScale, ui::COLORREF color) {
    const int width = std::max(1, static_cast<int>(std::lround(thick * lineScale)));
    switch (style) {
    case kLineDash:
        return ui::Pen(ui::PS_DASH, width, color);
    case kLineDot:
        return ui::Pen(ui::PS_DOT, width, color);
    case kLineDashDot:
        return ui::Pen(ui::PS_DASHDOT, width, color);
    case kLineDashDotDot:
        return ui::Pen(ui::PS_DASHDOTDOT, width, color);
    case kLineDashDotDotDot: {
        ui::Pen pen(ui::PS_USERSTYLE, width, color);
        pen.pattern = {9, 3, 1, 3, 1, 3, 1, 3};
        return pen;
    }
    default:
        return ui::Pen(ui::PS_SOLID, width, color);
    }
}

PaintScope::PaintScope(ui::DC& dc, const QPointF& centre, double angle, int mode) : m_dc(dc) {
    if (angle == 0.0 && mode != kDrawPrinter) {
        // m_nSaved stays 0, which tells the destructor that there is nothing to restore.
        return;
    }
    m_nSaved = dc.SaveDC();
    QPainter& painter = dc.GetPainter();
    if (mode == kDrawPrinter) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
    }
    if (angle != 0.0) {
        // Moving the origin to the centre and back keeps the centre fixed; QPainter wants degrees,
        // so M_PI / 2 becomes 90.
        painter.translate(centre);
        painter.rotate(angle * 180.0 / M_PI);
        painter.translate(-centre);
    }
}

PaintScope::~PaintScope() {
    if (m_nSaved != 0) {
        m_dc.RestoreDC(m_nSaved);
    }
}

} // namespace sketchery
