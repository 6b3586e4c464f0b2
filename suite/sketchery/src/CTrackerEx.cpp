/*
 * Keeps a selection frame as an unturned rectangle plus an angle in radians about its centre, and
 * draws, hit-tests and drags it. Drawing, hit testing and the refresh area all take their handle
 * positions from HandlePoint, so they agree on where a handle is. SetGradientRect must come first
 * in a drag: it stores the start position that DoChangePoint leaves alone and GetRefreshRect later
 * joins with the current one.
 */
#include "sketchery/CTrackerEx.h"

#include <algorithm>
#include <cmath>

#include <ui/DC.h>

#include "Geometry.h"

using sketchery::RotateAbout;

namespace {

// The knob's index follows the eight resize handles, 0 to 7.
constexpr int kRotateHandle = 8;

bool IsCorner(short nHandle) {
    return nHandle >= 0 && nHandle <= 3;
}

} // namespace

CTrackerEx::CTrackerEx() = default;

void CTrackerEx::SetGradientRect(const ui::Rect& rect, double angle) {
    m_rect = QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    m_dAngle = angle;
    m_rcStart = m_rect;
    m_dStartAngle = angle;
}

// Indices 0 to 3 are the corners clockwise from the top left, 4 to 7 the edge middles clockwise
// from the top, 8 the knob above the top edge. i is not checked, so callers must stay within 0 to
// 8.
QPointF CTrackerEx::HandlePoint(const QRectF& rect, double angle, int i) const {
    // The frame's last pixels lie one inside right and bottom.
    const double l = rect.left(), t = rect.top(), r = rect.right() - 1, b = rect.bottom() - 1;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const QPointF local[] = {
        {l, t}, {r, t}, {r, b}, {l, b}, {cx, t}, {r, cy}, {cx, b}, {l, cy}, {cx, t - kRotateReach}};
    return RotateAbout(local[i], rect.center(), angle);
}

void CTrackerEx::Draw(ui::DC& dc, bool bRotate) const {
    const QRectF rect = m_rect.normalized();
    // A QRectF is null only when width and height are both zero, so a flat frame is still drawn.
    if (rect.isNull()) {
        return;
    }
    // SelectObject hands back the previous object; both are selected again at the end.
    const ui::Pen pen = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, m_crTracker));
    const ui::Brush brush = dc.SelectObject(ui::Brush::Hollow());
    std::vector<ui::Point> corners;
    for (int i = 0; i < 4; ++i) {
        corners.push_back(sketchery::ToPoint(HandlePoint(rect, m_dAngle, i)));
    }
    dc.Polygon(corners);
    if (bRotate) {
        const ui::Point top = sketchery::ToPoint(HandlePoint(rect, m_dAngle, 4));
        const ui::Point knob = sketchery::ToPoint(HandlePoint(rect, m_dAngle, kRotateHandle));
        dc.MoveTo(top);
        dc.LineTo(knob);
        dc.Ellipse(knob.x - kRotateRadius, knob.y - kRotateRadius, knob.x + kRotateRadius + 1,
                   knob.y + kRotateRadius + 1);
    } else {
        dc.SelectObject(ui::Brush(m_crTracker));
        for (int i = 0; i < 8; ++i) {
            const ui::Point c = sketchery::ToPoint(HandlePoint(rect, m_dAngle, i));
            dc.Rectangle(c.x - kHandleHalf, c.y - kHandleHalf, c.x + kHandleHalf + 1, c.y + kHandleHalf + 1);
        }
    }
    dc.SelectObject(brush);
    dc.SelectObject(pen);
}

int CTrackerEx::JudgePointPos(const ui::Point& point, short& nHandle, int bRotate) const {
    const QRectF rect = m_rect.normalized();
    if (rect.isNull()) {
        nHandle = -1;
        return kHitNone;
    }
    const QPointF p(point.x, point.y);
    if (bRotate) {
        const QPointF knob = HandlePoint(rect, m_dAngle, kRotateHandle);
        return std::hypot(p.x() - knob.x(), p.y() - knob.y()) <= kRotateRadius + 2 ? kHitRotate : kHitNone;
    }
    // Corners are tried before edge middles, so they win where handles overlap on a small frame.
    for (short i = 0; i < 8; ++i) {
        const QPointF c = HandlePoint(rect, m_dAngle, i);
        if (std::abs(c.x() - p.x()) <= kHandleHalf + 1 && std::abs(c.y() - p.y()) <= kHandleHalf + 1) {
            nHandle = i;
            return i;
        }
    }
    nHandle = -1;
    // Turning the point back by the angle allows a plain test against the unturned rectangle.
    const QPointF local = RotateAbout(p, rect.center(), -m_dAngle);
    // QRectF contains nothing when a side is zero, so each side is widened to at least one pixel:
    // a width of 0.4 grows by 0.6.
    const QRectF inside =
        rect.adjusted(0, 0, std::max(0.0, 1.0 - rect.width()), std::max(0.0, 1.0 - rect.height()));
    return inside.contains(local) ? kHitInside : kHitNone;
}

void CTrackerEx::DoChangePoint(const QPointF& point, short nHandle, int bRotate, int bKeep) {
    const QPointF centre = m_rect.center();
    if (bRotate) {
        // Straight above the centre gives 0 and straight right gives a quarter turn, matching the
        // clockwise angles of RotateAbout.
        m_dAngle = std::atan2(point.x() - centre.x(), -(point.y() - centre.y()));
        return;
    }
    if (nHandle < 0 || nHandle > 7) {
        return;
    }
    // Work in the frame's own unturned coordinates, where the handles move along the axes.
    const QPointF p = RotateAbout(point, centre, -m_dAngle);
    // Edges may cross during a drag; the rectangle then stays directed, and users of it normalize
    // a copy.
    double l = m_rect.left(), t = m_rect.top(), r = m_rect.right(), b = m_rect.bottom();
    // A handle on the right or bottom edge sits on the frame's last pixel, one inside the edge.
    const double x = p.x(), y = p.y(), right = p.x() + 1, bottom = p.y() + 1;
    switch (nHandle) {
    case 0:
        l = x, t = y;
        break;
    case 1:
        r = right, t = y;
        break;
    case 2:
        r = right, b = bottom;
        break;
    case 3:
        l = x, b = bottom;
        break;
    case 4:
        t = y;
        break;
    case 5:
        r = right;
        break;
    case 6:
        b = bottom;
        break;
    default:
        l = x;
        break;
    }
    const double w0 = m_rect.width(), h0 = m_rect.height();
    // The ratios below divide by the old sides, so a flat frame is resized freely.
    if (bKeep && IsCorner(nHandle) && w0 != 0.0 && h0 != 0.0) {
        // The corner slides along the diagonal through the fixed opposite corner.
        const double ax = nHandle == 0 || nHandle == 3 ? r : l;
        const double ay = nHandle <= 1 ? b : t;
        const double mx = (nHandle == 0 || nHandle == 3 ? l : r) - ax;
        const double my = (nHandle <= 1 ? t : b) - ay;
        // The larger growth decides. Dragging handle 2 of a 100 by 50 frame at the origin,
        // unturned, to (199, 79) gives ratios 2 and 1.6, hence 200 by 100.
        const double s = std::max(std::abs(mx / w0), std::abs(my / h0));
        // copysign keeps the corner on the side of the anchor where the pointer is.
        const double nx = ax + std::copysign(s * std::abs(w0), mx);
        const double ny = ay + std::copysign(s * std::abs(h0), my);
        (nHandle == 0 || nHandle == 3 ? l : r) = nx;
        (nHandle <= 1 ? t : b) = ny;
    }
    QRectF next(QPointF(l, t), QPointF(r, b));
    // Turned about its own new centre, the frame must stay where it is seen on screen.
    const QPointF seen = RotateAbout(next.center(), centre, m_dAngle);
    // For example, a 100 by 50 frame at the origin, turned a quarter, has its right edge pulled to
    // 120: the centre (60, 25) is seen at (50, 35), so the frame shifts by (-10, 10) and its left
    // edge stays put on screen.
    next.translate(seen - next.center());
    m_rect = next;
}

ui::Rect CTrackerEx::ComputeNormalRect() const {
    ui::Rect rect = sketchery::ToRect(m_rect, 1.0);
    rect.NormalizeRect();
    return rect;
}

ui::Rect CTrackerEx::FrameArea(const QRectF& rect, double angle) const {
    const QRectF normal = rect.normalized();
    CPointList points;
    for (int i = 0; i <= kRotateHandle; ++i) {
        points.push_back(HandlePoint(normal, angle, i));
    }
    // The margin exceeds both the handle and the knob size, so the area serves either drawing
    // mode.
    return sketchery::BoundingRect(points, kHandleHalf + kRotateRadius + 2);
}

ui::Rect CTrackerEx::GetRefreshRect() const {
    ui::Rect area;
    area.UnionRect(FrameArea(m_rcStart, m_dStartAngle), FrameArea(m_rect, m_dAngle));
    return area;
}
