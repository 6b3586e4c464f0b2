#pragma once

#include <ui/Rect.h>

namespace ui {

class Wnd;

// The rubber band: a dotted rectangle that follows the mouse from a press point until the left button is
// released, drawn and erased with XOR on the window's surface.
class RectTracker {
public:
    // Follows the mouse from origin (client coordinates of wnd) until the left button is released or
    // Esc is pressed, taking the mouse meanwhile. m_rect gets the normalized rectangle (it may cross origin
    // unless allowInvert is false, which keeps it to the lower right). False when Esc ended it or the
    // rectangle stayed empty.
    bool TrackRubberBand(Wnd* wnd, Point origin, bool allowInvert = true);

    Rect m_rect;
};

} // namespace ui
