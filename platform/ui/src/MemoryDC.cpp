/*
 * A painter works on an in-memory RGB32 picture, at least one pixel each way, and ends before the
 * picture is copied out or destroyed.
 */
#include "ui/MemoryDC.h"

#include "Convert.h"

namespace ui {

MemoryDC::MemoryDC(Size size, COLORREF fill)
    : picture(std::max(size.cx, 1), std::max(size.cy, 1), QImage::Format_RGB32) {
    picture.fill(toQColor(fill));
    beginOn(&picture);
}

MemoryDC::~MemoryDC() {
    if (GetPainter().isActive())
        GetPainter().end();
}

QImage MemoryDC::TakeImage() {
    if (GetPainter().isActive())
        GetPainter().end();
    return picture.copy();
}

} // namespace ui
