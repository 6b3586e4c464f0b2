/*
 * Draws lines, shapes, text and images in the manner of a GDI device context over one QPainter.
 * The selected tools, colours and modes live in the object and are copied into the painter by the
 * apply methods, so they can be chosen before painting starts; the text colour is read when text
 * is drawn. An image target is also kept as a pointer, for narrow fills, focus rectangles, reading
 * pixels and serving as a blit source. On a printer, painting lasts from StartDoc to EndDoc, with
 * StartPage and EndPage around each page.
 */
#include "ui/DC.h"

#include "Convert.h"
#include "ui/Font.h"
#include "ui/Styles.h"
#include "ui/SystemMetrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

LogFont defaultFont() {
    LogFont lf;
    QFont f = QApplication::font();
    QFontMetrics fm(f);
    // In a LOGFONT a negative height means character height, not cell height. Ascent 12, descent 3
    // and leading 1 give -14.
    lf.lfHeight = -(fm.ascent() + fm.descent() - fm.leading());
    lf.lfFaceName = fromQString(f.family());
    return lf;
}

} // namespace

// The state SaveDC must keep itself, because the painter's own stack knows nothing of these
// fields.
struct DC::Saved {
    Pen pen;
    Brush brush;
    LogFont font;
    int rop2, bkMode;
    COLORREF bkColor, textColor;
    Point position;
};

DC::DC() : font(defaultFont()) {}

DC::DC(QPaintDevice* device) : font(defaultFont()) {
    beginOn(device);
}

// No painter is started here: StartDoc does that. Until then the context can measure text and
// answer GetDeviceCaps, but not draw.
DC::DC(QPrinter* p) : printer(p), font(defaultFont()) {}

DC::~DC() {
    if (painter.isActive())
        painter.end();
}

// Starts painting on device and hands the painter everything selected so far. With a null device,
// a null image or a device that can't be opened the context stays inactive, and the drawing
// methods then do nothing.
void DC::beginOn(QPaintDevice* device) {
    if (!device)
        return;
    // The device type is what makes the cast to QImage valid.
    if (device->devType() == QInternal::Image) {
        image = static_cast<QImage*>(device);
        if (image->isNull())
            return;
    }
    if (!painter.begin(device))
        return;
    // Smoothing is off so that shapes cover whole pixels in the exact colour; blended edges would
    // not cancel out when a shape is drawn twice to erase it in XOR mode.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    applyPen();
    applyBrush();
    applyFont();
    applyRop();
}

bool DC::IsActive() const {
    return painter.isActive();
}

// The two modes in which touching a pixel twice brings back its old value.
bool DC::xorActive() const {
    return rop2 == R2_XORPEN || rop2 == R2_NOT;
}

QPen DC::qtPen() const {
    if (pen.style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen q(toQColor(pen.color));
    int style = pen.width > 1 && pen.style != PS_INSIDEFRAME ? PS_SOLID : pen.style; // wide pens are solid
    // Widths 0 and 1 both give a cosmetic pen, which stays one pixel wide under any scale.
    if (pen.width <= 1) {
        q.setWidth(1);
        q.setCosmetic(true);
    } else {
        q.setWidth(pen.width);
    }
    q.setCapStyle(pen.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(pen.width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    // Dash patterns alternate lengths drawn and skipped, in units of the pen width.
    switch (style) {
    case PS_DASH:
        q.setDashPattern({6, 2});
        break;
    case PS_DOT:
        q.setDashPattern({1, 1});
        break;
    case PS_DASHDOT:
        q.setDashPattern({6, 2, 1, 2});
        break;
    case PS_DASHDOTDOT:
        q.setDashPattern({6, 2, 1, 2, 1, 2});
        break;
    case PS_USERSTYLE: {
        QList<qreal> dashes;
        // Entries below 1 are raised to 1, so that no dash or gap vanishes.
        for (int d : pen.pattern)
            dashes << qreal(std::max(d, 1));
        // Qt wants an even number of entries, so {4, 2, 3} becomes {4, 2, 3, 1}.
        if (dashes.size() % 2)
            dashes << 1;
        if (!dashes.isEmpty())
            q.setDashPattern(dashes);
        break;
    }
    default:
        break;
    }
    return q;
}

void DC::applyPen() {
    if (painter.isActive())
        painter.setPen(qtPen());
}

void DC::applyBrush() {
    if (!painter.isActive())
        return;
    if (brush.style == BS_NULL)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QBrush(toQColor(brush.color)));
}

// The QFont is cached and rebuilt when the selected LogFont no longer equals the one it was made
// from. It doesn't need an active painter, so text can be measured before drawing starts. The
// reference shows the new font after a rebuild.
const QFont& DC::qtFont() const {
    if (!fontMade || !(madeFrom == font)) {
        madeFont = ToQFont(font);
        madeFrom = font;
        fontMade = true;
    }
    return madeFont;
}

void DC::applyFont() {
    if (painter.isActive())
        painter.setFont(qtFont());
}

void DC::applyRop() {
    if (!painter.isActive())
        return;
    // In opaque mode the painter fills the gaps of dashed lines with the background colour.
    painter.setBackgroundMode(bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(toQColor(bkColor)));
    // Qt's bitwise raster operations need the raster engine; elsewhere, as on most printers, XOR
    // and NOT fall back to plain drawing.
    bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster && rop2 == R2_XORPEN)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else if (raster && rop2 == R2_NOT)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    else
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Returns the previous pen by value, so that a caller can put it back by selecting it again; the
// brush and font versions work alike.
Pen DC::SelectObject(const Pen& p) {
    Pen old = pen;
    pen = p;
    applyPen();
    return old;
}

Brush DC::SelectObject(const Brush& b) {
    Brush old = brush;
    brush = b;
    applyBrush();
    return old;
}

LogFont DC::SelectObject(const LogFont& f) {
    LogFont old = font;
    font = f;
    applyFont();
    return old;
}

int DC::SetROP2(int mode) {
    int old = rop2;
    rop2 = mode;
    applyRop();
    return old;
}

int DC::SetBkMode(int mode) {
    int old = bkMode;
    bkMode = mode;
    applyRop();
    return old;
}

COLORREF DC::SetBkColor(COLORREF c) {
    COLORREF old = bkColor;
    bkColor = c;
    applyRop();
    return old;
}

// Nothing is applied to the painter: the text methods set this colour themselves, and its pen
// keeps the line colour.
COLORREF DC::SetTextColor(COLORREF c) {
    COLORREF old = textColor;
    textColor = c;
    return old;
}

Point DC::MoveTo(int x, int y) {
    Point old = position;
    position = {x, y};
    return old;
}

bool DC::LineTo(int x, int y) {
    if (!painter.isActive())
        return false;
    // A line of no length or with a null pen draws nothing, but the position moves on either way.
    if (position != Point(x, y) && pen.style != PS_NULL)
        painter.drawLine(position.x, position.y, x, y);
    position = {x, y};
    return true;
}

void DC::strokeAndFill(const QPainterPath& path, bool fill) {
    // The fill comes first so that the outline lies on top of it.
    if (fill && brush.style != BS_NULL)
        painter.fillPath(path, painter.brush());
    if (pen.style != PS_NULL)
        painter.strokePath(path, painter.pen());
}

// Draws a filled, outlined rectangle whose right and bottom edges are exclusive. Swapped corners
// are put in order first, and an empty rectangle draws nothing but still counts as success.
bool DC::Rectangle(int l, int t, int r, int b) {
    if (!painter.isActive())
        return false;
    Rect rc(l, t, r, b);
    rc.NormalizeRect();
    if (rc.Width() < 1 || rc.Height() < 1)
        return true;
    if (pen.style == PS_NULL) {
        // Without a pen the last row and column stay untouched, as in GDI: (0, 0, 10, 10) fills 9
        // by 9 pixels.
        if (brush.style != BS_NULL)
            painter.fillRect(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1), painter.brush());
        return true;
    }
    if (pen.width <= 1) {
        // Interior first, then the one-pixel outline, so that no pixel is touched twice.
        if (brush.style != BS_NULL && rc.Width() > 2 && rc.Height() > 2)
            painter.fillRect(QRect(rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2),
                             painter.brush());
        // The brush is taken out so that drawRect adds just the outline and doesn't paint the
        // interior again.
        QBrush keep = painter.brush();
        painter.setBrush(Qt::NoBrush);
        // QPainter's outline reaches one pixel past the QRect's size, hence the - 1: for (0, 0,
        // 10, 10) a 9 by 9 QRect covers pixels 0 to 9.
        painter.drawRect(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
        painter.setBrush(keep);
        return true;
    }
    // A wide outline overlaps the interior, and in an XOR mode the shared pixels would flip twice.
    // So xorOnce is asked first, and the painter draws directly when it answers false.
    const QRect box(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
    if (!xorOnce(box, [&](QPainter& p) { p.drawRect(box); }))
        painter.drawRect(box);
    return true;
}

bool DC::Ellipse(int l, int t, int r, int b) {
    if (!painter.isActive())
        return false;
    Rect rc(l, t, r, b);
    rc.NormalizeRect();
    if (rc.Width() < 1 || rc.Height() < 1)
        return true;
    // One pixel smaller each way, because the outline extends past the QRect just as in Rectangle.
    const QRect box(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
    if (!xorOnce(box, [&](QPainter& p) { p.drawEllipse(box); }))
        painter.drawEllipse(box);
    return true;
}

bool DC::Arc(const Rect& rect, Point start, Point end) {
    if (!painter.isActive())
        return false;
    Rect rc = rect;
    rc.NormalizeRect();
    double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    // The half axes are at least 0.5, so a flat rectangle can't reduce both arguments of atan2 to
    // zero for every point.
    double a = std::max(rc.Width() / 2.0, 0.5), b = std::max(rc.Height() / 2.0, 0.5);
    // The arc runs counter-clockwise between the rays towards start and end; Qt wants the ellipse's
    // parametric angles of those rays.
    auto angleOf = [&](Point p) {
        // Screen y grows downwards while the angles run counter-clockwise, so y is turned over.
        double dx = p.x - cx, dy = cy - p.y;
        // Scaling by the other half axis turns the ray's angle into the parametric one. With a =
        // 100 and b = 50, the ray through (50, 50) from the centre gives atan2(5000, 2500), about
        // 63 degrees instead of 45.
        return std::atan2(dy * a, dx * b) * 180.0 / std::numbers::pi;
    };
    double from = angleOf(start), to = angleOf(end);
    double span = to - from;
    // Brings the span into the range above 0 up to 360: from 90 to 0 degrees is -90, which becomes
    // 270.
    while (span <= 0)
        span += 360.0;
    if (start == end)
        span = 360.0;
    const QRect box(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees is 1440.
    const int startAngle = int(std::lround(from * 16)), spanAngle = int(std::lround(span * 16));
    if (!xorOnce(box, [&](QPainter& p) { p.drawArc(box, startAngle, spanAngle); }))
        painter.drawArc(box, startAngle, spanAngle);
    return true;
}

// Draws a closed polygon, adding the side from the last point to the first. Under the odd-even
// rule, areas where it overlaps itself an even number of times stay unfilled. Null points or fewer
// than two give false.
bool DC::Polygon(const Point* points, int count) {
    if (!painter.isActive() || !points || count < 2)
        return false;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    if (!xorOnce(poly.boundingRect(), [&](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); }))
        painter.drawPolygon(poly, Qt::OddEvenFill);
    return true;
}

bool DC::Polyline(const Point* points, int count) {
    if (!painter.isActive() || !points || count < 2)
        return false;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    // The line stays open and unfilled, and the current position isn't used or moved. With a null
    // pen nothing is drawn, yet the call succeeds.
    if (pen.style != PS_NULL && !xorOnce(poly.boundingRect(), [&](QPainter& p) { p.drawPolyline(poly); }))
        painter.drawPolyline(poly);
    return true;
}

void DC::FillRect(const Rect& rect, const Brush& b) {
    if (!painter.isActive() || b.style == BS_NULL)
        return;
    // Just the brush's colour is used, and a null brush has already been turned away.
    FillSolidRect(rect, b.color);
}

void DC::FillSolidRect(const Rect& rect, COLORREF color) {
    if (!painter.isActive())
        return;
    Rect rc = rect;
    rc.NormalizeRect();
    if (rc.Width() <= kNarrowFill && fillNarrow(toQRect(rc), color))
        return;
    auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver); // fills ignore the raster operation
    painter.fillRect(toQRect(rc), toQColor(color));
    painter.setCompositionMode(mode);
}

// Qt fills a rectangle line by line, one call per line: for a column (an edge, a frame's side) that costs
// far more than setting its pixels. Done here on an untransformed 32-bit image within the clip; false
// leaves the fill to the painter.
bool DC::fillNarrow(const QRect& rect, COLORREF color) {
    // Each condition guards the raw write below. bits() on a shared image would first copy the
    // pixels, away from those the painter works on; a transform or pixel ratio would make rect
    // differ from device pixels; opacity below 1 would need blending.
    const bool plain = image && image->isDetached() && image->devicePixelRatio() == 1.0 &&
                       (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                        image->format() == QImage::Format_ARGB32_Premultiplied) &&
                       painter.combinedTransform().type() == QTransform::TxNone && painter.opacity() == 1.0;
    if (!plain)
        return false;
    // Cutting with the image's rectangle keeps the pointer writes inside the pixel buffer, with or
    // without a clip.
    const QRegion area = (painter.hasClipping() ? painter.clipRegion() : QRegion(image->rect())) &
                         QRegion(rect & image->rect());
    // rgb() gives full alpha, so the same value is right for all three formats, premultiplied or
    // not.
    const QRgb value = toQColor(color).rgb();
    // One pointer for all lines: scanLine() runs the image's detach hooks on every call.
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // The stride is in bytes, so the row offset is added before the cast to pixels.
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            // QRect::right() is the last pixel inside while std::fill wants an exclusive end,
            // hence the + 1.
            std::fill(line + r.left(), line + r.right() + 1, value);
        }
    }
    return true;
}

void DC::FrameRect(const Rect& r, const Brush& b) {
    if (r.IsRectEmpty() || b.style == BS_NULL)
        return;
    // Four one-pixel bands inside r. They overlap at the corners, which doesn't show, because
    // solid fills ignore the raster operation.
    FillSolidRect(Rect(r.left, r.top, r.right, r.top + 1), b.color);
    FillSolidRect(Rect(r.left, r.bottom - 1, r.right, r.bottom), b.color);
    FillSolidRect(Rect(r.left, r.top, r.left + 1, r.bottom), b.color);
    FillSolidRect(Rect(r.right - 1, r.top, r.right, r.bottom), b.color);
}

void DC::Draw3dRect(const Rect& r, COLORREF topLeft, COLORREF bottomRight) {
    int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
    // The top and left lines stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour: on a 10 by 10 rectangle the top line covers x 0 to 8, and pixel 9
    // belongs to the right side.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

bool DC::DrawEdge(Rect& rect, unsigned edge, unsigned flags) {
    if (!painter.isActive())
        return false;
    // Works on a copy; the caller's rectangle changes only with BF_ADJUST.
    Rect r = rect;
    auto border = [&](COLORREF tl, COLORREF br) {
        if (flags & BF_TOP)
            FillSolidRect(Rect(r.left, r.top, r.right, r.top + 1), tl);
        if (flags & BF_LEFT)
            FillSolidRect(Rect(r.left, r.top, r.left + 1, r.bottom), tl);
        // Bottom and right come after top and left, so they own the corners they share with them.
        if (flags & BF_BOTTOM)
            FillSolidRect(Rect(r.left, r.bottom - 1, r.right, r.bottom), br);
        if (flags & BF_RIGHT)
            FillSolidRect(Rect(r.right - 1, r.top, r.right, r.bottom), br);
        // Shrinks r by one on the sides asked for, so that the second ring lies inside the first.
        // EDGE_RAISED on all sides of (0, 0, 20, 20) leaves (2, 2, 18, 18).
        r.InflateRect((flags & BF_LEFT) ? -1 : 0, (flags & BF_TOP) ? -1 : 0, (flags & BF_RIGHT) ? -1 : 0,
                      (flags & BF_BOTTOM) ? -1 : 0);
    };
    // The outer and inner rings are chosen separately; within a ring raised wins when both bits
    // are set.
    if (edge & BDR_RAISEDOUTER)
        border(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        border(GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    if (edge & BDR_RAISEDINNER)
        border(GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    else if (edge & BDR_SUNKENINNER)
        border(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    if (flags & BF_ADJUST)
        rect = r;
    return true;
}

bool DC::DrawFrameControl(const Rect& rect, unsigned type, unsigned state) {
    if (!painter.isActive() || (type != DFC_BUTTON && type != DFC_SCROLL))
        return false;
    // The edges drawn below shrink r to their inside, and the arrow is centred in what is left; a
    // flat frame leaves r whole.
    Rect r = rect;
    FillSolidRect(r, GetSysColor(COLOR_3DFACE));
    if (state & DFCS_FLAT)
        FrameRect(r, Brush(GetSysColor(COLOR_3DSHADOW)));
    else if (state & DFCS_PUSHED)
        DrawEdge(r, type == DFC_SCROLL ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    else
        DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (type != DFC_SCROLL)
        return true;
    // The arrow: a triangle in the middle, shifted by one while pushed, grey when inactive.
    int side = std::max(2, std::min(r.Width(), r.Height()) / 3);
    Point c = r.CenterPoint();
    if (state & DFCS_PUSHED)
        c.Offset(1, 1);
    QPolygon tri;
    // A raised 16 by 16 scroll button has 12 by 12 pixels inside its edge, so side is 4, and
    // around the centre (8, 8) the up arrow has the corners (4, 10), (12, 10) and (8, 6).
    switch (state & 0x3) {
    case DFCS_SCROLLUP:
        tri << QPoint(c.x - side, c.y + side / 2) << QPoint(c.x + side, c.y + side / 2)
            << QPoint(c.x, c.y - side / 2);
        break;
    case DFCS_SCROLLDOWN:
        tri << QPoint(c.x - side, c.y - side / 2) << QPoint(c.x + side, c.y - side / 2)
            << QPoint(c.x, c.y + side / 2);
        break;
    case DFCS_SCROLLLEFT:
        tri << QPoint(c.x + side / 2, c.y - side) << QPoint(c.x + side / 2, c.y + side)
            << QPoint(c.x - side / 2, c.y);
        break;
    default:
        tri << QPoint(c.x - side / 2, c.y - side) << QPoint(c.x - side / 2, c.y + side)
            << QPoint(c.x + side / 2, c.y);
        break;
    }
    QColor ink = toQColor(GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    // The save and restore pair keeps the arrow's pen, brush and mode from replacing the selected
    // ones.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.drawPolygon(tri);
    painter.restore();
    return true;
}

// Inverts every second pixel along the border of an image, so that a second call with the same
// rectangle removes it. Other devices can't have their pixels read back and get a dotted black
// line.
void DC::DrawFocusRect(const Rect& rect) {
    if (!painter.isActive() || rect.IsRectEmpty())
        return;
    Rect r = rect;
    r.NormalizeRect();
    auto flip = [&](int x, int y) {
        if (!image || (x + y) % 2)
            return;
        // Just the position is transformed, so a dot is one device pixel at any scale.
        QPoint d = painter.transform().map(QPoint(x, y));
        // setPixel goes past the painter and its clipping, so the system clip is tested by hand,
        // in device pixels. The XOR mask leaves alpha alone.
        if (image->rect().contains(d) && (!hasSystemClip || systemClip.contains(d)))
            image->setPixel(d, image->pixel(d) ^ 0x00ffffff);
    };
    if (!image) {
        painter.save();
        QPen dots(Qt::black);
        dots.setCosmetic(true);
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        painter.restore();
        return;
    }
    // Only the pixels that can lie on the image are visited (a huge rectangle costs nothing).
    QRect reach =
        painter.transform().inverted().mapRect(QRect(QPoint(0, 0), image->size())).adjusted(-1, -1, 1, 1);
    // reach is the image in logical units, widened by one for rounding. On an image 800 pixels
    // wide, unscaled, a rectangle from -1000000 to 1000000 visits just the columns -1 to 800.
    int x0 = std::max(r.left, reach.left()), x1 = std::min(r.right, reach.right() + 1);
    // The sides leave out the top and bottom rows, which the first loop covers: a corner flipped
    // twice would be back to its old colour.
    int y0 = std::max(r.top + 1, reach.top()), y1 = std::min(r.bottom - 1, reach.bottom() + 1);
    for (int x = x0; x < x1; ++x) {
        flip(x, r.top);
        // In a rectangle one row high both edges are the same row, and a second flip would undo
        // the first. The column loop guards against the same thing.
        if (r.bottom - 1 != r.top)
            flip(x, r.bottom - 1);
    }
    for (int y = y0; y < y1; ++y) {
        flip(r.left, y);
        if (r.right - 1 != r.left)
            flip(r.right - 1, y);
    }
}

bool DC::TextOut(int x, int y, const std::string& text) {
    if (!painter.isActive())
        return false;
    QString s = toQString(text);
    QFontMetrics fm(painter.font());
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver); // text ignores the raster operation
    painter.setBackgroundMode(Qt::TransparentMode);
    // The origin moves to (x, y) so that the rotation turns the text around its starting point.
    painter.translate(x, y);
    // Escapement counts tenths of a degree counter-clockwise, while rotate() turns clockwise: 900
    // becomes -90, and the text runs upwards.
    if (font.lfEscapement != 0)
        painter.rotate(-font.lfEscapement / 10.0);
    // The background box is filled here, with the painter's own opaque mode off. It follows the
    // rotation because it is drawn in the turned coordinates.
    if (bkMode == OPAQUE)
        painter.fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), toQColor(bkColor));
    painter.setPen(toQColor(textColor));
    // y names the top of the text, but drawText wants the baseline, which lies one ascent lower.
    painter.drawText(0, fm.ascent(), s);
    painter.restore();
    return true;
}

bool DC::ExtTextOut(int x, int y, unsigned options, const Rect* rect, const std::string& text) {
    if (!painter.isActive())
        return false;
    if (rect && (options & ETO_OPAQUE))
        FillSolidRect(*rect, bkColor);
    painter.save();
    if (rect && (options & ETO_CLIPPED))
        painter.setClipRect(toQRect(*rect), Qt::IntersectClip);
    // The rectangle has already been filled, so TextOut must not lay its own background box over
    // it. TextOut reads bkMode directly, which is why changing the field is enough.
    int mode = bkMode;
    if (rect && (options & ETO_OPAQUE))
        bkMode = TRANSPARENT;
    TextOut(x, y, text);
    bkMode = mode;
    painter.restore();
    return true;
}

// Translates the DT_ flags to Qt's and then either measures or draws. Returns the height of the
// text, or 0 when asked to draw without an active painter.
int DC::DrawText(const std::string& text, Rect& rect, unsigned format) {
    QString s = toQString(text);
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment count only for a single line; other text starts at
    // the top.
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Unless DT_NOPREFIX is given, an ampersand marks the next letter as a mnemonic and isn't
    // shown itself.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    QFontMetrics fm(painter.isActive() ? painter.font() : qtFont());
    // Measures without drawing, so it works on an inactive context as well. Without word breaking
    // the width is 100000, so that no line wraps. The alignment flags are masked out to measure
    // from the top left, and just right and bottom of rect change.
    if (format & DT_CALCRECT) {
        QRect bound = fm.boundingRect(
            QRect(rect.left, rect.top, (format & DT_WORDBREAK) ? rect.Width() : 100000, 100000),
            flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
        rect.right = rect.left + bound.width();
        rect.bottom = rect.top + bound.height();
        return bound.height();
    }
    if (!painter.isActive())
        return 0;
    QRect target = toQRect(rect);
    // Shortened before measuring, so that the background box and the returned height belong to the
    // text really drawn.
    if (format & DT_END_ELLIPSIS)
        s = fm.elidedText(s, Qt::ElideRight, target.width());
    QRect drawn = fm.boundingRect(target, flags, s);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The background covers the text's own box, not the whole rectangle, and is cut to the
    // rectangle unless DT_NOCLIP lets the text run over.
    if (bkMode == OPAQUE)
        painter.fillRect(drawn & (format & DT_NOCLIP ? drawn : target), toQColor(bkColor));
    painter.setPen(toQColor(textColor));
    painter.drawText(target, flags, s);
    painter.restore();
    return drawn.height();
}

Size DC::GetTextExtent(const std::string& text) const {
    QFontMetrics fm(qtFont());
    QString s = toQString(text);
    return {fm.horizontalAdvance(s), fm.height()};
}

TextMetric DC::GetTextMetrics() const {
    QFontMetrics fm(qtFont());
    TextMetric tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = fm.height();
    // The cell height less the character height, whatever the sign of lfHeight: a cell of 15 with
    // lfHeight -12 gives 3. Never below 0.
    tm.tmInternalLeading = std::max(0, fm.height() - font.lfHeight * (font.lfHeight < 0 ? -1 : 1));
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    return tm;
}

// Sets the base clip, in device pixels, that SelectClipRgn(nullptr) goes back to. It is stored as
// well because DrawFocusRect checks it by hand.
void DC::SetSystemClip(const QRegion& region) {
    systemClip = region;
    hasSystemClip = true;
    if (painter.isActive())
        painter.setClipRegion(region);
}

void DC::IntersectClipRect(const Rect& rect) {
    if (!painter.isActive())
        return;
    // With clipping off there is no region to intersect with, so the rectangle becomes the clip
    // itself.
    if (painter.hasClipping())
        painter.setClipRect(toQRect(rect), Qt::IntersectClip);
    else
        painter.setClipRect(toQRect(rect));
}

void DC::SelectClipRgn(std::nullptr_t) {
    if (!painter.isActive())
        return;
    // Dropping the clip returns to the system clip if there is one, so drawing can't spread beyond
    // the area handed out for painting.
    if (hasSystemClip)
        painter.setClipRegion(systemClip);
    else
        painter.setClipping(false);
}

void DC::DrawImage(int x, int y, const QImage& picture) {
    if (painter.isActive())
        painter.drawImage(QPoint(x, y), picture);
}

void DC::DrawImage(const Rect& rect, const QImage& picture) {
    if (painter.isActive())
        painter.drawImage(toQRect(rect), picture);
}

bool DC::BitBlt(int x, int y, int w, int h, DC& source, int sx, int sy, unsigned long rop) {
    return StretchBlt(x, y, w, h, source, sx, sy, w, h, rop);
}

bool DC::StretchBlt(int x, int y, int w, int h, DC& source, int sx, int sy, int sw, int sh,
                    unsigned long rop) {
    // The source must draw on an image, since its pixels are read directly; sx and sy are
    // therefore image pixels, whatever mapping the source has.
    if (!painter.isActive() || !source.image)
        return false;
    auto mode = painter.compositionMode();
    bool raster = painter.paintEngine()->type() == QPaintEngine::Raster;
    // The bitwise operations need the raster engine and become a plain copy elsewhere, as does any
    // operation not listed here.
    switch (rop) {
    case SRCINVERT:
        painter.setCompositionMode(raster ? QPainter::RasterOp_SourceXorDestination
                                          : QPainter::CompositionMode_SourceOver);
        break;
    case SRCAND:
        painter.setCompositionMode(raster ? QPainter::RasterOp_SourceAndDestination
                                          : QPainter::CompositionMode_SourceOver);
        break;
    case SRCPAINT:
        painter.setCompositionMode(raster ? QPainter::RasterOp_SourceOrDestination
                                          : QPainter::CompositionMode_SourceOver);
        break;
    default:
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    painter.drawImage(QRect(x, y, w, h), *source.image, QRect(sx, sy, sw, sh));
    painter.setCompositionMode(mode);
    return true;
}

COLORREF DC::GetPixel(int x, int y) const {
    if (!image)
        return 0xFFFFFFFF;
    // Takes logical coordinates like the drawing methods; without a painter there is no mapping
    // and they are image pixels. Points outside the image give 0xFFFFFFFF, which no RGB colour
    // equals.
    QPoint d = painter.isActive() ? painter.transform().map(QPoint(x, y)) : QPoint(x, y);
    if (!image->rect().contains(d))
        return 0xFFFFFFFF;
    return fromQColor(QColor(image->pixel(d)));
}

COLORREF DC::SetPixel(int x, int y, COLORREF color) {
    if (!painter.isActive())
        return 0xFFFFFFFF;
    auto mode = painter.compositionMode();
    // The pixel gets exactly this colour, whatever raster operation is selected.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(x, y, 1, 1), toQColor(color));
    painter.setCompositionMode(mode);
    return color;
}

int DC::GetDeviceCaps(int index) const {
    // The printer is asked directly because the painter has no device before StartDoc, and page
    // sizes are needed earlier for layout.
    const QPaintDevice* dev = printer ? static_cast<QPaintDevice*>(printer) : painter.device();
    if (!dev)
        return 0;
    switch (index) {
    case HORZRES:
        return dev->width();
    case VERTRES:
        return dev->height();
    case LOGPIXELSX:
        return dev->logicalDpiX();
    case LOGPIXELSY:
        return dev->logicalDpiY();
    default:
        return 0;
    }
}

int DC::SaveDC() {
    saved.push_back({pen, brush, font, rop2, bkMode, bkColor, textColor, position});
    if (painter.isActive())
        painter.save();
    // The depth returned names this level for RestoreDC; the first save gives 1.
    return int(saved.size());
}

bool DC::RestoreDC(int which) {
    // A negative number counts back from the newest level: with 3 saved, -1 means level 3 and -2
    // level 2.
    int target = which < 0 ? int(saved.size()) + which + 1 : which;
    if (target < 1 || target > int(saved.size()))
        return false;
    // Levels above the target are dropped along with it, with one painter restore for each to
    // match the save in SaveDC.
    while (int(saved.size()) >= target) {
        Saved s = saved.back();
        saved.pop_back();
        if (painter.isActive())
            painter.restore();
        pen = s.pen, brush = s.brush, font = s.font, rop2 = s.rop2, bkMode = s.bkMode;
        bkColor = s.bkColor, textColor = s.textColor, position = s.position;
    }
    // Applied again from the fields, so that the painter agrees with them whatever its own stack
    // held.
    applyPen();
    applyBrush();
    applyFont();
    applyRop();
    return true;
}

// Opens the print job: 1 on success, -1 when the printer can't be painted on, 0 without a printer
// or with a job already open.
int DC::StartDoc(const std::string& name) {
    if (!printer || painter.isActive())
        return 0;
    // Set before painting begins, as the job takes its name when it starts.
    printer->setDocName(toQString(name));
    beginOn(printer);
    pageStarted = false;
    return painter.isActive() ? 1 : -1;
}

int DC::StartPage() {
    if (!printer || !painter.isActive())
        return 0;
    // Beginning to paint on a QPrinter already opens the first page, so newPage is called only for
    // later ones; calling it at once would print a blank sheet.
    if (pageStarted || pagesDone > 0)
        printer->newPage();
    pageStarted = true;
    return 1;
}

int DC::EndPage() {
    if (!printer || !painter.isActive())
        return 0;
    pageStarted = false;
    // Just counted here; the page itself is ended by the next StartPage or by EndDoc.
    ++pagesDone;
    return 1;
}

int DC::EndDoc() {
    if (!printer || !painter.isActive())
        return 0;
    // Ending the painter finishes the last page and completes the job.
    painter.end();
    return 1;
}

} // namespace ui
