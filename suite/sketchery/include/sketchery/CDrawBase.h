#pragma once

#include <vector>

#include <QPointF>
#include <QVarLengthArray>

#include "sketchery/CDrawObject.h"

// Points of a shape, kept inline up to four (most shapes have two).
using CPointList = QVarLengthArray<QPointF, 4>;

// Line styles of SetLineStyle, in the order of the line-style box.
enum LineStyle : int {
    kLineSolid = 0,
    kLineDash = 1,
    kLineDot = 2,
    kLineDashDot = 3,
    kLineDashDotDot = 4,
    kLineDashDotDotDot = 5,
};

// A shape of type 1 to 9 made of points: line (two points), polyline, rectangle, filled rectangle, ellipse,
// filled ellipse, arc (two corners of its ellipse, start and sweep angle), polygon and filled polygon.
// It is also the base of text and image objects, which keep their two corners here.
class CDrawBase : public CDrawObject {
public:
    // A blank shape of type nType with no points, black one-pixel solid line and white fill.
    explicit CDrawBase(short nType);
    ~CDrawBase() override;

    bool LoadElement(const sketchery::ElementFields& element) override;
    void DoSave(sketchery::XmlWriter& out) const override;
    ui::Rect GetNormalRect(double scale, bool bNormalized = true) const override;
    void CopyObject(const CDrawObject* pSource, bool bWithFlags) override;
    bool IsSameAs(const CDrawObject& other) const override;
    ui::Rect GetRealRect(double scale) const override;
    QRectF GetOriginalRect() const override;
    void SetNormalRect(const QRectF& rect) override;
    void OnOffset(int dx, int dy, double scale) override;
    void OnAdjustRect(const ui::Rect& rect, double scale) override;
    void OnAdjustVertex(const ui::Point& point, double scale) override;
    void OnDraw(ui::DC& dc, const ui::Point& origin, double scale, int nMode) const override;
    void OnDraw(ui::DC& dc, const ui::Rect& rect, double angle, int nMode) const override;
    bool IsPointIn(const ui::Rect& rect, double angle, const ui::Point& point) const override;
    using CDrawObject::IsPointIn;

    // Line colour (text colour for text objects), default black.
    void SetLineColor(ui::COLORREF color) { m_crLine = color; }
    ui::COLORREF GetLineColor() const { return m_crLine; }
    // Fill colour of the filled kinds (4, 6, 9), default white.
    void SetFillColor(ui::COLORREF color) { m_crFill = color; }
    ui::COLORREF GetFillColor() const { return m_crFill; }
    // Line width in pixels at scale 1.0 (1 to 10 from the width box), default 1; values below 1 count as 1.
    void SetLineThick(int nThick) { m_nLineThick = nThick < 1 ? 1 : nThick; }
    int GetLineThick() const { return m_nLineThick; }
    // Line style, a LineStyle code 0 to 5; other values draw solid.
    void SetLineStyle(int nStyle) { m_nLineStyle = nStyle; }
    int GetLineStyle() const { return m_nLineStyle; }
    // Arc angles in degrees, counter-clockwise from three o'clock (arcs only); default 0 and 180.
    void SetArcAngles(double startDegrees, double sweepDegrees);
    double GetArcStart() const { return m_dArcStart; }
    double GetArcSweep() const { return m_dArcSweep; }

    // Number of points (vertices, or the two corners of a box-shaped kind).
    int GetPointNumber() const { return static_cast<int>(m_points.size()); }
    // Point i as drawn (rotation applied, scale 1.0); (0, 0) for an index out of range.
    ui::Point GetPoint(int i) const;
    // Appends a point given unrotated at scale 1.0 (used while a shape is built).
    void AddPoint(const QPointF& point);
    // Finds the vertex of a polyline or polygon within 3 pixels of point (scale 1.0), stores and returns its
    // index; -1 when none is near or the kind has no vertices to drag.
    int OnHitVertex(const ui::Point& point);
    // A box kind needs its two corners, a vertex kind at least two vertices.
    bool IsStorable() const override;

protected:
    // Whether the kind is made of a list of vertices (polyline, polygon, filled polygon).
    bool IsVertexKind() const;
    // The rectangle the points span: corners in their order for box kinds, bounding box for vertex kinds.
    QRectF DirectedRect() const;
    // The points mapped from DirectedRect into rect (at any scale) and turned by angle about rect's centre.
    CPointList MapPoints(const QRectF& rect, double angle) const;
    // Draws the shape into rect turned by angle, with the line width scaled by lineScale.
    virtual void Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const;
    // Attributes of a subclass's own, picked up by LoadBase's pass: the value of the one called names[i]
    // goes to found[i].
    struct OwnFields {
        const char* const* names;
        const char** found;
        int count;
    };
    // Reads the fields of CDrawBase in one pass over the attributes, finding own's on the way; false when
    // one is damaged or missing.
    bool LoadBase(const sketchery::ElementFields& element, const OwnFields& own = {nullptr, nullptr, 0});
    // Writes the fields of CDrawBase, those at their defaults left out.
    void SaveBase(sketchery::XmlWriter& out) const;

    static constexpr int kDefaultState = 0x0001;
    static constexpr ui::COLORREF kDefaultLine = ui::RGB(0, 0, 0);
    static constexpr ui::COLORREF kDefaultFill = ui::RGB(255, 255, 255);
    static constexpr double kDefaultArcStart = 0.0;
    static constexpr double kDefaultArcSweep = 180.0;

    CPointList m_points;
    ui::COLORREF m_crLine = kDefaultLine;
    ui::COLORREF m_crFill = kDefaultFill;
    int m_nLineThick = 1;
    int m_nLineStyle = kLineSolid;
    double m_dArcStart = kDefaultArcStart;
    double m_dArcSweep = kDefaultArcSweep;
};
