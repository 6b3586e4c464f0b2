#pragma once

#include <ui/DC.h>

#include <QImage>

namespace ui {

// A device context drawing into an image of its own (white at the start), for thumbnails, off-screen
// painting and tests that read pixels.
class MemoryDC : public DC {
public:
    explicit MemoryDC(Size size, COLORREF fill = RGB(255, 255, 255));
    ~MemoryDC() override;

    // The image; finish drawing (End) before handing it elsewhere.
    const QImage& Image() const { return picture; }
    // Ends the painter and returns a copy of the image.
    QImage TakeImage();

private:
    QImage picture;
};

} // namespace ui
