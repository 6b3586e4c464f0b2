/*
 * Holds a shape as unturned points in m_points plus an angle m_dRadian, and draws, measures,
 * hit-tests, edits, loads and saves it from those. DirectedRect gives the rectangle the points
 * span; the turn is about its centre and is applied only when the shape is drawn or measured.
 * Drawing at a scale and drawing into a given rectangle meet in Paint. Moving and sizing rewrite
 * the points and leave the angle alone. A vertex edit takes two steps: OnHitVertex records the
 * vertex, then OnAdjustVertex moves it.
 */
#include "sketchery/CDrawBase.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include <QRectF>

#include "Geometry.h"
#include "PaintHelpers.h"
#include "XmlFields.h"
#include "XmlWriter.h"

using sketchery::RotateAbout;

namespace {

// Carries v linearly from s0..s1 to d0..d1: 15 in 10..20 lands on 150 in 100..200. A source
// without length, such as the height of a level line, would divide by zero, so v is only shifted.
double MapAxis(double v, double s0, double s1, double d0, double d1) {
    if (s1 == s0) {
        return v - s0 + d0;
    }
    return d0 + (v - s0) * (d1 - d0) / (s1 - s0);
}

// The arc or ellipse outline as a polyline of points in rect (unrotated).
CPointList EllipsePoints(const QRectF& rect, double startDegrees, double sweepDegrees) {
    constexpr int kSegments = 48;
    const QPointF c = rect.center();
    const double rx = rect.width() / 2.0;
    const double ry = rect.height() / 2.0;
    CPointList points;
    points.reserve(kSegments + 1);
    for (int i = 0; i <= kSegments; ++i) {
        const double a = (startDegrees + sweepDegrees * i / kSegments) * M_PI / 180.0;
        // Minus, because y grows downwards: 0 degrees is the right end, 90 the top.
        points.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    return points;
}

// With closed, the edge from the last point to the first counts too, but only from three points
// up; with two it would be the same segment again.
bool NearPolyline(const QPointF& p, const CPointList& points, double tolerance, bool closed) {
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        if (sketchery::DistanceToSegment(p, points[i], points[i + 1]) <= tolerance) {
            return true;
        }
    }
    return closed && n > 2 && sketchery::DistanceToSegment(p, points[n - 1], points[0]) <= tolerance;
}

} // namespace

CDrawBase::CDrawBase(short nType) : CDrawObject(nType) {}

CDrawBase::~CDrawBase() = default;

// These kinds hold any number of vertices; the others hold two points, the opposite corners of
// their rectangle.
bool CDrawBase::IsVertexKind() const {
    return m_nType == 2 || m_nType == 8 || m_nType == 9;
}

// Width or height may be negative: for two-point kinds the first point is the start, so (50, 40)
// to (10, 20) gives -40 by -20 and keeps a line's direction. Vertex kinds get the bounding box of
// their points, and no points give a null rectangle.
QRectF CDrawBase::DirectedRect() const {
    if (m_points.empty()) {
        return QRectF();
    }
    if (!IsVertexKind() && m_points.size() >= 2) {
        return QRectF(m_points[0], m_points[1]);
    }
    double left = m_points[0].x(), right = left, top = m_points[0].y(), bottom = top;
    for (const QPointF& p : m_points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Fits the points into rect, then turns them about rect's centre. A rect with swapped sides
// mirrors the shape.
CPointList CDrawBase::MapPoints(const QRectF& rect, double angle) const {
    const QRectF source = DirectedRect();
    const QPointF centre = rect.center();
    CPointList mapped;
    mapped.reserve(m_points.size());
    for (const QPointF& p : m_points) {
        const QPointF q(MapAxis(p.x(), source.left(), source.right(), rect.left(), rect.right()),
                        MapAxis(p.y(), source.top(), source.bottom(), rect.top(), rect.bottom()));
        mapped.push_back(RotateAbout(q, centre, angle));
    }
    return mapped;
}

ui::Rect CDrawBase::GetNormalRect(double scale, bool bNormalized) const {
    ui::Rect rect = sketchery::ToRect(DirectedRect(), scale);
    if (bNormalized) {
        rect.NormalizeRect();
    }
    return rect;
}

QRectF CDrawBase::GetOriginalRect() const {
    return DirectedRect().normalized();
}

ui::Rect CDrawBase::GetRealRect(double scale) const {
    const QRectF directed = DirectedRect();
    const QRectF rect(directed.topLeft() * scale, directed.bottomRight() * scale);
    CPointList outline;
    // Lines and vertex shapes turn their own points; the rest turn the four corners, which for an
    // ellipse bounds more than the curve itself.
    if (IsVertexKind() || m_nType == 1) {
        outline = MapPoints(rect, m_dRadian);
    } else {
        const QPointF centre = rect.center();
        for (const QPointF& corner :
             {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}) {
            outline.push_back(RotateAbout(corner, centre, m_dRadian));
        }
    }
    // The margin is half the scaled thickness plus 1: thickness 4 at scale 2 gives 5.
    return sketchery::BoundingRect(outline, m_nLineThick * scale / 2.0 + 1.0);
}

// Two-point kinds take the corners as given, swapped sides included, and the resize lets this work
// before any point was added. Vertex kinds are stretched instead, so without points they stay
// empty.
void CDrawBase::SetNormalRect(const QRectF& rect) {
    if (!IsVertexKind()) {
        m_points.resize(2);
        m_points[0] = rect.topLeft();
        m_points[1] = rect.bottomRight();
        return;
    }
    // Taken once before the loop, because DirectedRect reads the points being overwritten.
    const QRectF source = DirectedRect();
    for (QPointF& p : m_points) {
        p = QPointF(MapAxis(p.x(), source.left(), source.right(), rect.left(), rect.right()),
                    MapAxis(p.y(), source.top(), source.bottom(), rect.top(), rect.bottom()));
    }
}

// The offset comes in view units: 10 at scale 2 moves the points by 5. The centre moves with them,
// so the angle needs no correction.
void CDrawBase::OnOffset(int dx, int dy, double scale) {
    const QPointF delta(dx / scale, dy / scale);
    for (QPointF& p : m_points) {
        p += delta;
    }
}

void CDrawBase::OnAdjustRect(const ui::Rect& rect, double scale) {
    SetNormalRect(sketchery::ToRectF(rect, scale));
}

// Needs a vertex recorded by OnHitVertex; without a valid one nothing moves.
void CDrawBase::OnAdjustVertex(const ui::Point& point, double scale) {
    if (m_nHitVertex < 0 || m_nHitVertex >= GetPointNumber()) {
        return;
    }
    // Move the vertex where it is seen, keep every other vertex where it is seen, and rotate about the
    // centre of the new outline: q' = q + (I - R)(c - c') where q are the points unrotated about c.
    const QPointF centre = DirectedRect().center();
    CPointList unrotated = m_points;
    // The given position lies on the turned shape, so it is turned back about the old centre
    // before it is stored.
    unrotated[m_nHitVertex] = RotateAbout(QPointF(point.x / scale, point.y / scale), centre, -m_dRadian);
    m_points = unrotated;
    const QPointF newCentre = DirectedRect().center();
    const QPointF d = centre - newCentre;
    // At half a turn with the centre going from 10 to 12, d is -2 and shift -4: a point at 0, seen
    // at 20, moves to -4 and about the new centre 8 is still seen at 20.
    const QPointF shift = d - RotateAbout(d, QPointF(0, 0), m_dRadian);
    for (QPointF& p : m_points) {
        p += shift;
    }
}

void CDrawBase::OnDraw(ui::DC& dc, const ui::Point& origin, double scale, int nMode) const {
    const QRectF directed = DirectedRect();
    const QRectF rect(directed.topLeft() * scale + QPointF(origin.x, origin.y),
                      directed.bottomRight() * scale + QPointF(origin.x, origin.y));
    Paint(dc, rect, m_dRadian, nMode, scale);
}

// Draws into rect at the given angle, whatever the object's own place and angle are; the line
// thickness is not scaled.
void CDrawBase::OnDraw(ui::DC& dc, const ui::Rect& rect, double angle, int nMode) const {
    Paint(dc, sketchery::ToRectF(rect, 1.0), angle, nMode, 1.0);
}

// Turns the point back by angle rather than turning the shape, so the cases below can test an
// upright one.
bool CDrawBase::IsPointIn(const ui::Rect& rect, double angle, const ui::Point& point) const {
    const QRectF target = sketchery::ToRectF(rect, 1.0);
    const QPointF p = RotateAbout(QPointF(point.x, point.y), target.center(), -angle);
    const double tolerance = sketchery::kHitTolerance + m_nLineThick / 2.0;
    const QRectF box = target.normalized();
    switch (m_nType) {
    case 1:
    case 2:
        return NearPolyline(p, MapPoints(target, 0.0), tolerance, false);
    case 5:
    case 6: {
        // The radii grow by the tolerance. Inside counts as a hit for the hollow kind 5 as well.
        const double rx = box.width() / 2.0 + tolerance;
        const double ry = box.height() / 2.0 + tolerance;
        const double dx = (p.x() - box.center().x()) / rx;
        const double dy = (p.y() - box.center().y()) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case 7:
        return NearPolyline(p, EllipsePoints(box, m_dArcStart, m_dArcSweep), tolerance, false);
    case 8:
    case 9: {
        const CPointList polygon = MapPoints(target, 0.0);
        return sketchery::InsidePolygon(p, polygon) || NearPolyline(p, polygon, tolerance, true);
    }
    default:
        return box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p);
    }
}

void CDrawBase::Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const {
    if (m_points.size() < 2) {
        return;
    }
    const bool filled = m_nType == 4 || m_nType == 6 || m_nType == 9;
    const ui::Pen pen = nMode == kDrawOutline
                            ? ui::Pen(ui::PS_SOLID, 1, sketchery::kOutlineColor)
                            : sketchery::StylePen(m_nLineStyle, m_nLineThick, lineScale, m_crLine);
    const ui::Brush brush = filled && nMode != kDrawOutline ? ui::Brush(m_crFill) : ui::Brush::Hollow();
    // Rectangle, Ellipse and Arc take an upright box, so PaintScope has to turn them. The other
    // kinds get points already turned by MapPoints, and angle 0 here keeps them from turning
    // twice.
    const bool turnedByPainter = m_nType >= 3 && m_nType <= 7;
    sketchery::PaintScope scope(dc, rect.center(), turnedByPainter ? angle : 0.0, nMode);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    ui::Rect box = sketchery::ToRect(rect, 1.0);
    box.NormalizeRect();
    std::vector<ui::Point> points;
    if (!turnedByPainter) {
        for (const QPointF& p : MapPoints(rect, angle)) {
            points.push_back(sketchery::ToPoint(p));
        }
    }
    switch (m_nType) {
    case 1:
        dc.MoveTo(points[0]);
        dc.LineTo(points[1]);
        break;
    case 2:
        dc.Polyline(points);
        break;
    case 3:
    case 4:
        dc.Rectangle(box);
        break;
    case 5:
    case 6:
        dc.Ellipse(box);
        break;
    case 7: {
        // With no sweep both rays would coincide, which is the call used for a full turn below.
        if (m_dArcSweep == 0.0) {
            break;
        }
        // Rays towards the start and end of the sweep, which always runs counter-clockwise.
        const double from = (m_dArcSweep >= 0 ? m_dArcStart : m_dArcStart + m_dArcSweep) * M_PI / 180.0;
        // A negative sweep has been turned round above: start 90 and sweep -60 run from 30 to 90.
        const double to = from + std::abs(m_dArcSweep) * M_PI / 180.0;
        const ui::Point c = box.CenterPoint();
        const double reach = box.Width() + box.Height() + 1.0;
        const auto ray = [&](double a) {
            return ui::Point(c.x + static_cast<int>(std::lround(reach * std::cos(a))),
                             c.y - static_cast<int>(std::lround(reach * std::sin(a))));
        };
        // From 360 degrees on both rays are the same, for a whole ellipse; 400 would otherwise end
        // 40 degrees past its start and draw a short arc.
        dc.Arc(box, ray(from), std::abs(m_dArcSweep) >= 360.0 ? ray(from) : ray(to));
        break;
    }
    default:
        dc.Polygon(points);
        break;
    }
}

// Degrees, with 0 to the right; a positive sweep runs counter-clockwise and a negative one
// clockwise.
void CDrawBase::SetArcAngles(double startDegrees, double sweepDegrees) {
    m_dArcStart = startDegrees;
    m_dArcSweep = sweepDegrees;
}

// The vertex as it is seen, turned, at scale 1. An index out of range gives (0, 0), which a real
// vertex can also have.
ui::Point CDrawBase::GetPoint(int i) const {
    if (i < 0 || i >= GetPointNumber()) {
        return ui::Point(0, 0);
    }
    return sketchery::ToPoint(RotateAbout(m_points[i], DirectedRect().center(), m_dRadian));
}

void CDrawBase::AddPoint(const QPointF& point) {
    m_points.push_back(point);
}

// Compares with the turned vertices at scale 1 and stores the first one within tolerance on both
// axes. Each call resets the record, so a miss also disarms OnAdjustVertex.
int CDrawBase::OnHitVertex(const ui::Point& point) {
    m_nHitVertex = -1;
    if (!IsVertexKind()) {
        return -1;
    }
    const QPointF centre = DirectedRect().center();
    for (int i = 0; i < GetPointNumber(); ++i) {
        const QPointF seen = RotateAbout(m_points[i], centre, m_dRadian);
        if (std::abs(seen.x() - point.x) <= sketchery::kHitTolerance &&
            std::abs(seen.y() - point.y) <= sketchery::kHitTolerance) {
            m_nHitVertex = i;
            break;
        }
    }
    return m_nHitVertex;
}

void CDrawBase::CopyObject(const CDrawObject* pSource, bool bWithFlags) {
    const auto* source = dynamic_cast<const CDrawBase*>(pSource);
    // Debug builds stop here on a mismatch; with asserts off, the test below leaves the object as
    // it was.
    assert(source && source->GetType() == m_nType && "CopyObject copies between objects of one kind");
    if (!source || source->GetType() != m_nType) {
        return;
    }
    CopyCommon(*source, bWithFlags);
    m_points = source->m_points;
    m_crLine = source->m_crLine;
    m_crFill = source->m_crFill;
    m_nLineThick = source->m_nLineThick;
    m_nLineStyle = source->m_nLineStyle;
    m_dArcStart = source->m_dArcStart;
    m_dArcSweep = source->m_dArcSweep;
}

bool CDrawBase::IsSameAs(const CDrawObject& other) const {
    const auto* shape = dynamic_cast<const CDrawBase*>(&other);
    if (!shape || !CDrawObject::IsSameAs(other) || m_points.size() != shape->m_points.size() ||
        m_crLine != shape->m_crLine || m_crFill != shape->m_crFill || m_nLineThick != shape->m_nLineThick ||
        m_nLineStyle != shape->m_nLineStyle || m_dArcStart != shape->m_dArcStart ||
        m_dArcSweep != shape->m_dArcSweep) {
        return false;
    }
    // Exact: QPointF's own comparison forgives tiny differences.
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        if (m_points[i].x() != shape->m_points[i].x() || m_points[i].y() != shape->m_points[i].y()) {
            return false;
        }
    }
    return true;
}

bool CDrawBase::LoadElement(const sketchery::ElementFields& element) {
    return LoadBase(element);
}

void CDrawBase::DoSave(sketchery::XmlWriter& out) const {
    SaveBase(out);
}

// Reads the attributes in any order and passes those it does not know to the subclass through own;
// names known to neither are ignored. Only kind and points are required. After false the object
// may hold part of the new values.
bool CDrawBase::LoadBase(const sketchery::ElementFields& element, const OwnFields& own) {
    using namespace sketchery;
    // A field that is left out keeps its default.
    enum : unsigned { kKind = 1, kPoints = 2 };
    m_nState = kDefaultState;
    m_dRadian = 0.0;
    m_crLine = kDefaultLine;
    m_crFill = kDefaultFill;
    m_nLineThick = 1;
    m_nLineStyle = kLineSolid;
    m_dArcStart = kDefaultArcStart;
    m_dArcSweep = kDefaultArcSweep;
    unsigned found = 0;
    bool ok = true;
    int kind = 0;
    // Dispatching on the first letter keeps the name tests to one or two per attribute.
    for (int i = 0; i < element.count && ok; ++i) {
        const char* name = element.attributes[i].name;
        const char* a = element.attributes[i].value;
        switch (name[0]) {
        case 'k':
            if (NameIs(name, "kind")) {
                ok = ParseInt(a, kind) && kind == m_nType;
                found |= kKind;
                continue;
            }
            // Break, unlike continue, goes on to the subclass names, which may share a first
            // letter with a field here.
            break;
        case 'p':
            if (NameIs(name, "points")) {
                ok = ParsePoints(a, m_points);
                found |= kPoints;
                continue;
            }
            break;
        case 'l':
            if (NameIs(name, "line")) {
                ok = ParseColor(a, m_crLine);
                continue;
            }
            break;
        case 'f':
            if (NameIs(name, "fill")) {
                ok = ParseColor(a, m_crFill);
                continue;
            }
            break;
        case 't':
            if (NameIs(name, "thick")) {
                ok = ParseInt(a, m_nLineThick) && m_nLineThick >= 1;
                continue;
            }
            break;
        case 'a':
            if (NameIs(name, "angle")) {
                ok = ParseDouble(a, m_dRadian);
                continue;
            }
            break;
        case 's':
            if (NameIs(name, "state")) {
                ok = ParseInt(a, m_nState) && m_nState > 0;
                continue;
            }
            if (NameIs(name, "style")) {
                ok = ParseInt(a, m_nLineStyle);
                continue;
            }
            if (NameIs(name, "start")) {
                ok = ParseDouble(a, m_dArcStart);
                continue;
            }
            if (NameIs(name, "sweep")) {
                ok = ParseDouble(a, m_dArcSweep);
                continue;
            }
            break;
        default:
            break;
        }
        // Not a field of CDrawBase: perhaps one of the subclass's.
        for (int k = 0; k < own.count; ++k) {
            if (std::strcmp(name, own.names[k]) == 0) {
                own.found[k] = a;
                break;
            }
        }
    }
    if (!ok || (found & (kKind | kPoints)) != (kKind | kPoints)) {
        return false;
    }
    // Values far outside any canvas are damage, not drawings: they would only overflow or stall drawing.
    for (const QPointF& p : m_points) {
        if (std::abs(p.x()) > sketchery::kMaxCoordinate || std::abs(p.y()) > sketchery::kMaxCoordinate) {
            return false;
        }
    }
    return m_nLineThick <= sketchery::kMaxLineThick && IsStorable();
}

// A two-point kind with more or fewer points is refused, since its rectangle is read from exactly
// two.
bool CDrawBase::IsStorable() const {
    const size_t count = m_points.size();
    return IsVertexKind() ? count >= 2 : count == 2;
}

void CDrawBase::SaveBase(sketchery::XmlWriter& out) const {
    // Fields at their defaults are left out; LoadBase takes the defaults for them.
    out.Int("kind", m_nType);
    if (m_nState != kDefaultState) {
        out.Int("state", m_nState);
    }
    if (m_dRadian != 0.0) {
        out.Double("angle", m_dRadian);
    }
    if (m_crLine != kDefaultLine) {
        out.Color("line", m_crLine);
    }
    if (m_crFill != kDefaultFill) {
        out.Color("fill", m_crFill);
    }
    if (m_nLineThick != 1) {
        out.Int("thick", m_nLineThick);
    }
    if (m_nLineStyle != kLineSolid) {
        out.Int("style", m_nLineStyle);
    }
    // Arc angles play no part in the other kinds, so theirs are not written and load as defaults.
    if (m_nType == 7 && m_dArcStart != kDefaultArcStart) {
        out.Double("start", m_dArcStart);
    }
    if (m_nType == 7 && m_dArcSweep != kDefaultArcSweep) {
        out.Double("sweep", m_dArcSweep);
    }
    // Written unconditionally, like kind, because LoadBase fails without either.
    out.Points("points", m_points);
}
