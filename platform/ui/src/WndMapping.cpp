// Logical units of a window: the mapping a zoomed or scrolled canvas draws, repaints and hears the mouse in.
#include "ui/Wnd.h"

#include <cmath>

#include <QPainter>
#include <QTransform>

#include "ui/DC.h"

namespace ui {

void Wnd::SetLogicalMapping(Point origin, double scale) {
    logicalOrigin = origin;
    logicalScale = scale > 0.0 ? scale : 1.0;
}

Point Wnd::DeviceToLogical(Point device) const {
    return Point(static_cast<int>(std::floor((device.x - logicalOrigin.x) / logicalScale)),
                 static_cast<int>(std::floor((device.y - logicalOrigin.y) / logicalScale)));
}

Point Wnd::LogicalToDevice(Point logical) const {
    return Point(static_cast<int>(std::floor(logicalOrigin.x + logical.x * logicalScale)),
                 static_cast<int>(std::floor(logicalOrigin.y + logical.y * logicalScale)));
}

Rect Wnd::LogicalToDevice(const Rect& logical) const {
    Rect r = logical;
    r.NormalizeRect();
    if (logicalScale == 1.0) {
        r.OffsetRect(logicalOrigin.x, logicalOrigin.y);
        return r;
    }
    // Whole pixels that cover the scaled rectangle, and one more for a pen scaled with it.
    const auto device = [this](int v, int origin, bool up) {
        const double d = origin + v * logicalScale;
        return static_cast<int>(up ? std::ceil(d) : std::floor(d));
    };
    return Rect(device(r.left, logicalOrigin.x, false) - 1, device(r.top, logicalOrigin.y, false) - 1,
                device(r.right, logicalOrigin.x, true) + 1, device(r.bottom, logicalOrigin.y, true) + 1);
}

void Wnd::PrepareLogicalDC(DC& dc) const {
    QPainter& painter = dc.GetPainter();
    if (!painter.isActive() || (logicalScale == 1.0 && logicalOrigin == Point())) {
        return;
    }
    painter.setTransform(
        QTransform::fromTranslate(logicalOrigin.x, logicalOrigin.y).scale(logicalScale, logicalScale), true);
}

} // namespace ui
