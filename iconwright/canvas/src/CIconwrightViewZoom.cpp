// Zoom and scrolling of the edit view: the canvas drawn enlarged or reduced, in canvas pixels throughout.
#include "iconwright_canvas/CIconwrightView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QScrollBar>
#include <QWidget>

#include <ui/Ids.h>

#include "iconwright_resources/IconwrightIds.h"

using namespace iconwright;

namespace {

// Must stay in ascending order, as SteppedZoom searches it by bisection.
constexpr int kZoomSteps[] = {25, 50, 75, 100, 150, 200, 300, 400, 600, 800};
// The page around the canvas: the caption strip below it reaches 2 pixels right and 25 down.
constexpr int kPageRight = 2;
constexpr int kPageBottom = 25;

// Shows bar for a page `over` pixels larger than the `visible` ones, or hides it at 0.
void Configure(QScrollBar* bar, bool shown, int over, int visible) {
    // A smaller range can change the bar's value, and the signal for that would call LayoutCanvas
    // again from within itself.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, shown ? over : 0);
    bar->setPageStep(visible);
    bar->setSingleStep(20);
    bar->setVisible(shown);
}

} // namespace

void CIconwrightView::MapZoomCommands() {
    MapCommand(ID_VIEW_ZOOM_IN, [this] { ZoomIn(); });
    MapCommand(ID_VIEW_ZOOM_OUT, [this] { ZoomOut(); });
    MapCommand(ID_VIEW_ZOOM_RESET, [this] { SetZoom(100, ViewMiddle()); });
}

ui::Point CIconwrightView::ViewMiddle() const {
    const QWidget* area = GetWidget();
    return area ? DeviceToLogical(ui::Point(area->width() / 2, area->height() / 2)) : ui::Point();
}

void CIconwrightView::ZoomIn() {
    SetZoom(SteppedZoom(1), ViewMiddle());
}

void CIconwrightView::ZoomOut() {
    SetZoom(SteppedZoom(-1), ViewMiddle());
}

// Returns the nearest step strictly above or below the current zoom, which need not be a step
// itself. From 100 it gives 150 or 75, from 110 it gives 150 or 100. Past either end of the table
// the limit is returned.
int CIconwrightView::SteppedZoom(int direction) const {
    if (direction > 0) {
        const auto* up = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), m_nZoom);
        return up != std::end(kZoomSteps) ? *up : kMaxZoom;
    }
    const auto* down = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), m_nZoom);
    return down != std::begin(kZoomSteps) ? *(down - 1) : kMinZoom;
}

// Changes the zoom while the canvas point anchor keeps its place in the view, as far as the scroll
// ranges allow. In a direction without a scroll bar the page is centred instead.
void CIconwrightView::SetZoom(int nPercent, ui::Point anchor) {
    nPercent = std::clamp(nPercent, kMinZoom, kMaxZoom);
    // Where the anchor is in the view now, and the scroll position that keeps it there.
    const ui::Point origin = GetLogicalOrigin();
    const double before = GetLogicalScale();
    const double deviceX = origin.x + anchor.x * before;
    const double deviceY = origin.y + anchor.y * before;
    m_nZoom = nPercent;
    // Gives the bars their ranges for the new zoom; otherwise setValue below would be cut off at
    // the old ones.
    LayoutCanvas();
    const double after = m_nZoom / 100.0;
    if (m_pScrollH && m_pScrollV) {
        const QSignalBlocker quietH(m_pScrollH);
        const QSignalBlocker quietV(m_pScrollV);
        // The origin is the negated scroll value, so the value is the scaled anchor minus its
        // place in the view. With anchor.x 200 at 100% and origin -50 the point is at 150; at 200%
        // the value becomes 400 - 150 = 250, and 400 - 250 is 150 again.
        m_pScrollH->setValue(static_cast<int>(std::lround(anchor.x * after - deviceX)));
        m_pScrollV->setValue(static_cast<int>(std::lround(anchor.y * after - deviceY)));
    }
    // The bars' signals were blocked, so this second pass is what carries the new scroll values
    // into the mapping.
    LayoutCanvas();
    ShowMouseInCaption(m_ptMouse);
    Invalidate(true);
}

// Brings scroll bars, mapping and name box in line with the current zoom, canvas size and view
// size. It can be called at any time and does nothing until the widget exists.
void CIconwrightView::LayoutCanvas() {
    QWidget* area = GetWidget();
    if (!area) {
        return;
    }
    // Both bars are created together, so testing one is enough. They are children of area, and Qt
    // deletes them with it.
    if (!m_pScrollH) {
        m_pScrollH = new QScrollBar(Qt::Horizontal, area);
        m_pScrollV = new QScrollBar(Qt::Vertical, area);
        for (QScrollBar* bar : {m_pScrollH, m_pScrollV}) {
            bar->hide();
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] {
                LayoutCanvas();
                Invalidate(true);
            });
        }
    }
    const double scale = m_nZoom / 100.0;
    const ui::Size canvas = GetCanvasSize();
    // Rounded up so that a partly covered last pixel still belongs to the page. A canvas 100 wide
    // at 150% gives (100 + 2) * 1.5 = 153.
    const int pageWidth = static_cast<int>(std::ceil((canvas.cx + kPageRight) * scale));
    const int pageHeight = static_cast<int>(std::ceil((canvas.cy + kPageBottom) * scale));
    const int thickness = m_pScrollV->sizeHint().width();
    int width = area->width();
    int height = area->height();
    bool horizontal = pageWidth > width;
    bool vertical = pageHeight > height;
    // One bar takes room from the other direction and may make the second bar necessary. With bars
    // 15 thick, a 195 x 300 page in a 200 x 200 view needs the vertical bar, which leaves a width
    // of 185, so the horizontal one appears too.
    horizontal = horizontal || (vertical && pageWidth > width - thickness);
    vertical = vertical || (horizontal && pageHeight > height - thickness);
    width -= vertical ? thickness : 0;
    height -= horizontal ? thickness : 0;
    Configure(m_pScrollH, horizontal, pageWidth - width, width);
    Configure(m_pScrollV, vertical, pageHeight - height, height);
    m_pScrollH->setGeometry(0, height, width, thickness);
    m_pScrollV->setGeometry(width, 0, thickness, height);
    // Scrolled where the page is larger than the view, centred where it is smaller.
    const int left = horizontal ? -m_pScrollH->value() : (width - pageWidth) / 2;
    const int top = vertical ? -m_pScrollV->value() : (height - pageHeight) / 2;
    if (ui::Point(left, top) != GetLogicalOrigin() || scale != GetLogicalScale()) {
        // Everything shown moves.
        SetLogicalMapping(ui::Point(left, top), scale);
        Invalidate(true);
    }
    // The name box is a child widget that repainting does not move, so it is placed again here.
    if (QLineEdit* box = m_editName.GetEdit()) {
        const ui::Rect place = NameBoxPlace();
        box->setGeometry(place.left, place.top, place.Width(), place.Height());
    }
}

void CIconwrightView::OnSize(unsigned type, int cx, int cy) {
    ui::View::OnSize(type, cx, cy);
    LayoutCanvas();
}

// Ctrl zooms, Shift scrolls sideways and the plain wheel scrolls vertically. Returns false if the
// bar concerned is hidden, leaving the event unhandled.
bool CIconwrightView::OnMouseWheel(unsigned flags, short delta, ui::Point point) {
    if (flags & ui::MK_CONTROL) {
        // About the cursor: the canvas point under it stays under it.
        if (delta != 0) {
            SetZoom(SteppedZoom(delta > 0 ? 1 : -1), DeviceToLogical(ScreenToClient(point)));
        }
        return true;
    }
    QScrollBar* bar = (flags & ui::MK_SHIFT) ? m_pScrollH : m_pScrollV;
    if (!bar || !bar->isVisible()) {
        return false;
    }
    // One notch is a delta of 120 and moves three single steps of 20: turning up from 100 goes to
    // 40. setValue keeps the result in range, and its signal runs LayoutCanvas.
    bar->setValue(bar->value() - delta / 120 * bar->singleStep() * 3);
    return true;
}
