/*
 * A rubber band is dragged inside a nested event loop: an event filter on the client widget
 * follows the mouse and redraws the band until the left button is released, Escape is pressed or
 * the widget is destroyed. Drawing the same band a second time erases it, so draws must come in
 * pairs. Mouse points are converted to logical coordinates, and the final band is left in m_rect.
 */
#include "ui/RectTracker.h"

#include "ui/ClientDC.h"
#include "ui/Wnd.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ui {

namespace {

// Watches the window's mouse and keys while the band is tracked.
class BandFilter : public QObject {
public:
    BandFilter(Wnd* w, Point o, bool invert, QEventLoop& l)
        : current(o), wnd(w), origin(o), allowInvert(invert), loop(l) {}

    Rect band() const {
        Rect r(origin.x, origin.y, current.x, current.y);
        // Without allowInvert a drag up or left is held at the origin: from (10,10) to (4,30) the
        // band becomes (10,10,10,30), which has no width.
        if (!allowInvert) {
            r.right = std::max(r.right, r.left);
            r.bottom = std::max(r.bottom, r.top);
        }
        r.NormalizeRect();
        return r;
    }
    void draw() {
        ClientDC dc(wnd);
        dc.DrawFocusRect(band());
    }

    Point current;
    bool cancelled = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // This must run before current changes, or the old band would stay on screen.
            draw(); // erase
            current = wnd->DeviceToLogical(Point(int(m->position().x()), int(m->position().y())));
            draw();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                auto* m = static_cast<QMouseEvent*>(e);
                // Erases the last band; the final point is not drawn and only feeds the result.
                draw();
                current = wnd->DeviceToLogical(Point(int(m->position().x()), int(m->position().y())));
                loop.quit();
            }
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                draw();
                cancelled = true;
                loop.quit();
            }
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Further presses are swallowed so the window does not act on them during the drag.
            return true;
        default:
            return false;
        }
    }

private:
    Wnd* wnd;
    Point origin;
    bool allowInvert;
    QEventLoop& loop;
};

} // namespace

bool RectTracker::TrackRubberBand(Wnd* wnd, Point origin, bool allowInvert) {
    m_rect = Rect(origin.x, origin.y, origin.x, origin.y);
    if (!wnd || !wnd->GetClientWidget())
        return false;
    // The widget may be destroyed while the loop runs; the guarded pointer then turns null and the
    // cleanup below is skipped.
    QPointer<QWidget> target = wnd->GetClientWidget();
    QEventLoop loop;
    BandFilter filter(wnd, origin, allowInvert, loop);
    QObject::connect(target, &QObject::destroyed, &loop, &QEventLoop::quit);
    target->installEventFilter(&filter);
    target->grabMouse();
    filter.draw();
    loop.exec();
    if (!target)
        return false;
    target->removeEventFilter(&filter);
    target->releaseMouse();
    if (filter.cancelled)
        return false;
    m_rect = filter.band();
    // A click without a drag leaves an empty band and so returns false.
    return !m_rect.IsRectEmpty();
}

} // namespace ui
