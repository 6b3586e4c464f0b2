#pragma once

#include <ui/Brush.h>
#include <ui/LogFont.h>
#include <ui/Pen.h>
#include <ui/Rect.h>

#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainterPath;
class QPaintDevice;
class QPrinter;

namespace ui {

// Raster operations (SetROP2).
constexpr int R2_NOT = 6;      // inverts the destination
constexpr int R2_XORPEN = 7;   // destination XOR pen (and brush) colour: drawing twice restores it
constexpr int R2_COPYPEN = 13; // the default
// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2; // the default: text cells and dashed-pen gaps are filled with the background colour
// DrawText formats.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
// ExtTextOut options.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;
// BitBlt raster operations.
constexpr unsigned long SRCCOPY = 0x00CC0020;
constexpr unsigned long SRCINVERT = 0x00660046; // XOR
constexpr unsigned long SRCAND = 0x008800C6;
constexpr unsigned long SRCPAINT = 0x00EE0086;
// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Font measures of the selected font, in pixels.
struct TextMetric {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A device context: GDI-style drawing on a QPainter over an image, a window's retained surface, a
// printer or any paint device. Drawing is aliased and pixel exact: Rectangle(0, 0, 10, 10) covers
// pixels 0..9, and with R2_XORPEN drawing a figure twice restores every pixel of an image surface.
// Defaults: black solid pen of width 1, white solid brush, black text, white opaque background, the
// application font, R2_COPYPEN.
class DC {
public:
    // Draws on `device` (which must outlive the DC). An image device is painted directly.
    explicit DC(QPaintDevice* device);
    // A printer context: nothing is drawn until StartDoc.
    explicit DC(QPrinter* printer);
    virtual ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // False when the device cannot be painted (a null image, a closed printer).
    bool IsActive() const;
    bool IsPrinting() const { return printer != nullptr; }
    // The painter, for transforms (rotation about a point); keep its pen and brush to the DC calls.
    QPainter& GetPainter() { return painter; }
    // The image behind the context (a memory DC or a window surface), null for other devices.
    QImage* GetImage() const { return image; }

    // Selecting drawing objects returns the previous one.
    Pen SelectObject(const Pen& pen);
    Brush SelectObject(const Brush& brush);
    LogFont SelectObject(const LogFont& font);
    const Pen& GetCurrentPen() const { return pen; }
    const Brush& GetCurrentBrush() const { return brush; }
    const LogFont& GetCurrentFont() const { return font; }

    int SetROP2(int mode);
    int GetROP2() const { return rop2; }
    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor; }
    COLORREF GetBkColor() const { return bkColor; }

    // Lines: LineTo draws from the current position to the point, excluding the point itself.
    Point MoveTo(int x, int y);
    Point MoveTo(Point p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(Point p) { return LineTo(p.x, p.y); }
    Point GetCurrentPosition() const { return position; }
    // Shapes outlined with the pen and filled with the brush; right and bottom edges excluded.
    bool Rectangle(int l, int t, int r, int b);
    bool Rectangle(const Rect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int l, int t, int r, int b);
    bool Ellipse(const Rect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // An elliptic arc in rect, counter-clockwise from the ray towards start to the ray towards end.
    bool Arc(const Rect& rect, Point start, Point end);
    bool Polygon(const Point* points, int count);
    bool Polygon(const std::vector<Point>& points) { return Polygon(points.data(), int(points.size())); }
    bool Polyline(const Point* points, int count);
    bool Polyline(const std::vector<Point>& points) { return Polyline(points.data(), int(points.size())); }
    // Fills without outline.
    void FillRect(const Rect& rect, const Brush& brush);
    void FillSolidRect(const Rect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
        FillSolidRect(Rect(x, y, x + cx, y + cy), color);
    }
    // A one-pixel frame in the brush's colour.
    void FrameRect(const Rect& rect, const Brush& brush);
    void Draw3dRect(const Rect& rect, COLORREF topLeft, COLORREF bottomRight);
    // 3-D edges (EDGE_*, BF_*) in the system's button colours; BF_ADJUST shrinks rect.
    bool DrawEdge(Rect& rect, unsigned edge, unsigned flags);
    // Frame controls: push buttons (DFC_BUTTON, DFCS_BUTTONPUSH) and scroll arrows (DFC_SCROLL,
    // DFCS_SCROLLUP ...), with DFCS_PUSHED and DFCS_INACTIVE.
    bool DrawFrameControl(const Rect& rect, unsigned type, unsigned state);
    // The dotted focus frame (drawn by XOR: twice removes it).
    void DrawFocusRect(const Rect& rect);

    // Text with its cell's top-left at (x, y), in the text colour; OPAQUE fills the cell first.
    bool TextOut(int x, int y, const std::string& text);
    // Text at (x, y) with ETO_CLIPPED (cut to rect) and ETO_OPAQUE (rect filled with the background).
    bool ExtTextOut(int x, int y, unsigned options, const Rect* rect, const std::string& text);
    // Text formatted in rect (DT_*); DT_CALCRECT measures into rect instead. Returns the text height.
    int DrawText(const std::string& text, Rect& rect, unsigned format);
    Size GetTextExtent(const std::string& text) const;
    TextMetric GetTextMetrics() const;

    // Clipping: narrows the clip area to rect; SelectClipRgn(nullptr) removes it.
    void IntersectClipRect(const Rect& rect);
    void IntersectClipRect(int l, int t, int r, int b) { IntersectClipRect(Rect(l, t, r, b)); }
    void SelectClipRgn(std::nullptr_t);

    // Images.
    void DrawImage(int x, int y, const QImage& picture);
    // Scales the picture into rect (nearest pixel, no smoothing).
    void DrawImage(const Rect& rect, const QImage& picture);
    // Copies w x h pixels from source (an image-backed DC) at (sx, sy) to (x, y) with SRCCOPY / SRCINVERT /
    // SRCAND / SRCPAINT. False when source has no image.
    bool BitBlt(int x, int y, int w, int h, DC& source, int sx, int sy, unsigned long rop = SRCCOPY);
    bool StretchBlt(int x, int y, int w, int h, DC& source, int sx, int sy, int sw, int sh,
                    unsigned long rop = SRCCOPY);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF color);

    int GetDeviceCaps(int index) const;
    // Saves pen, brush, font, modes, colours, clip and transform; RestoreDC(-1) restores the last.
    int SaveDC();
    bool RestoreDC(int saved);

    // Framework internal: the area a paint may touch (the invalid region); clipping never widens past it.
    void SetSystemClip(const QRegion& region);

    // Printing (a printer DC): a document named `name` with pages. StartDoc > 0 on success.
    int StartDoc(const std::string& name);
    int StartPage();
    int EndPage();
    int EndDoc();

protected:
    // For subclasses that begin the painter themselves.
    DC();
    void beginOn(QPaintDevice* device);

private:
    struct Saved;
    // Fills at most this wide are set pixel by pixel where the device allows it (fillNarrow).
    static constexpr int kNarrowFill = 2;
    bool fillNarrow(const QRect& rect, COLORREF color);
    void applyPen();
    void applyBrush();
    void applyFont();
    void applyRop();
    QPen qtPen() const;
    void strokeAndFill(const QPainterPath& path, bool fill);
    bool xorActive() const;
    // Under XOR on an image, draws the figure (bounded by `bounds`, logical coordinates) so that each pixel
    // changes at most once: the figure is drawn normally into a scratch image, which is then XORed onto the
    // surface. False when the context does not draw XOR on an image (the caller draws directly).
    bool xorOnce(const QRect& bounds, const std::function<void(QPainter&)>& figure);

    QPainter painter;
    QImage* image = nullptr;
    QPrinter* printer = nullptr;
    bool pageStarted = false;
    int pagesDone = 0;
    Pen pen;
    Brush brush;
    LogFont font;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    Point position;
    std::vector<Saved> saved;
    QRegion systemClip;
    bool hasSystemClip = false;
    const QFont& qtFont() const; // the selected LogFont as a QFont, made once per font
    mutable QFont madeFont;
    mutable LogFont madeFrom;
    mutable bool fontMade = false;
};

} // namespace ui
