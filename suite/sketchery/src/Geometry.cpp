/*
 * Distance, containment and bounding helpers in floating-point coordinates; only the bounding
 * rectangle is rounded to whole pixels.
 */
#include "Geometry.h"

#include <algorithm>
#include <limits>

namespace sketchery {

// Projects p onto the line and clamps the position t to the segment's ends. When a and b coincide,
// t stays 0 and the result is the distance to a.
double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double vx = b.x() - a.x();
    const double vy = b.y() - a.y();
    const double length2 = vx * vx + vy * vy;
    double t = 0.0;
    if (length2 > 0.0) {
        t = std::clamp(((p.x() - a.x()) * vx + (p.y() - a.y()) * vy) / length2, 0.0, 1.0);
    }
    return std::hypot(p.x() - (a.x() + t * vx), p.y() - (a.y() + t * vy));
}

bool InsidePolygon(const QPointF& p, const CPointList& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    // j trails i by one, starting at the last vertex to close the outline; an empty polygon never
    // enters the loop.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        // The edge's ends must lie on different sides of p's height, which also rules out dividing
        // by zero on horizontal edges.
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x()) {
            inside = !inside;
        }
    }
    return inside;
}

ui::Rect BoundingRect(const CPointList& points, double margin) {
    if (points.empty()) {
        return ui::Rect(0, 0, 0, 0);
    }
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    // Rounding noise of the rotation must not push an edge out by a whole pixel.
    constexpr double kNoise = 1e-6;
    // A single point (10, 10) with margin 3 gives 7 to 14, covering pixels 7 to 13.
    return ui::Rect(static_cast<int>(std::floor(left - margin + kNoise)),
                    static_cast<int>(std::floor(top - margin + kNoise)),
                    static_cast<int>(std::ceil(right + margin - kNoise)) + 1,
                    static_cast<int>(std::ceil(bottom + margin - kNoise)) + 1);
}

} // namespace sketchery
