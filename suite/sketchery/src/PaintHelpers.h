#pragma once

#include <QPointF>
#include <QRectF>

#include <ui/DC.h>

// Small drawing aids shared by the drawing objects (internal to Sketchery).
namespace sketchery {

// Colour of outlines drawn in mode kDrawOutline.
inline constexpr ui::COLORREF kOutlineColor = ui::RGB(255, 255, 128);

// The pen of a line style code 0 to 5 (others draw solid), width scaled and at least one pixel.
ui::Pen StylePen(int style, int thick, double lineScale, ui::COLORREF color);

// For one object's drawing: turns it by angle radians about centre and in printer mode switches on smooth
// drawing, restoring the context afterwards. Unturned screen drawing needs neither and costs nothing.
class PaintScope {
public:
    PaintScope(ui::DC& dc, const QPointF& centre, double angle, int mode);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    ui::DC& m_dc;
    int m_nSaved = 0;
};

} // namespace sketchery
