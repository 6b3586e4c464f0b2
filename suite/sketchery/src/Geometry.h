#pragma once

#include <cmath>
#include <vector>

#include <QPointF>
#include <QRectF>

#include <ui/Color.h>
#include <ui/Rect.h>

#include "sketchery/CDrawBase.h"

// Plane geometry shared by the drawing objects (internal to Sketchery).
namespace sketchery {

// Largest coordinate, line width and font size a library file may hold; larger values count as damage.
inline constexpr double kMaxCoordinate = 100000.0;
inline constexpr int kMaxLineThick = 100;
inline constexpr int kMaxFontSize = 1000;

// Hit tolerance in pixels for lines, vertices and glue points.
inline constexpr double kHitTolerance = 3.0;

// p turned by angle radians about centre (clockwise on a y-down screen for positive angles).
inline QPointF RotateAbout(const QPointF& p, const QPointF& centre, double angle) {
    if (angle == 0.0) {
        return p;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return {centre.x() + dx * c - dy * s, centre.y() + dx * s + dy * c};
}

// Distance from p to the segment a-b.
double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);

// Whether p lies inside the polygon (even-odd rule).
bool InsidePolygon(const QPointF& p, const CPointList& polygon);

// The integer rectangle (right and bottom exclusive) that covers every point, grown by margin.
ui::Rect BoundingRect(const CPointList& points, double margin);

// Rounds a point to the pixel grid.
inline ui::Point ToPoint(const QPointF& p) {
    return ui::Point(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// A directed rectangle (left may exceed right) from integer coordinates divided by scale.
inline QRectF ToRectF(const ui::Rect& r, double scale) {
    return QRectF(QPointF(r.left / scale, r.top / scale), QPointF(r.right / scale, r.bottom / scale));
}

// A directed rectangle rounded to integers after multiplying by scale.
inline ui::Rect ToRect(const QRectF& r, double scale) {
    return ui::Rect(
        static_cast<int>(std::lround(r.left() * scale)), static_cast<int>(std::lround(r.top() * scale)),
        static_cast<int>(std::lround(r.right() * scale)), static_cast<int>(std::lround(r.bottom() * scale)));
}

} // namespace sketchery
