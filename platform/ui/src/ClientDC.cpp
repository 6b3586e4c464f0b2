/*
 * Draws straight into a window's retained surface, in its logical units, and has the window show
 * the result on destruction.
 */
#include "ui/ClientDC.h"

#include "ui/Wnd.h"

namespace ui {

ClientDC::ClientDC(Wnd* w) : wnd(w) {
    if (QImage* surface = wnd ? wnd->DrawingSurface() : nullptr) {
        beginOn(surface);
        wnd->PrepareLogicalDC(*this);
    }
}

ClientDC::~ClientDC() {
    // The painter must finish with the surface before the window shows it.
    if (GetPainter().isActive())
        GetPainter().end();
    if (wnd)
        wnd->SurfaceChanged();
}

} // namespace ui
