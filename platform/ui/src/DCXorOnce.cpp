/*
 * Draws a figure for the XOR raster modes in two steps: the caller's callback paints it with plain
 * drawing on a transparent scratch image, which is then XORed onto the target in a single
 * operation. Where outline and fill overlap they therefore don't cancel each other out.
 */
#include "ui/DC.h"

#include <QImage>
#include <QPaintEngine>

namespace ui {

bool DC::xorOnce(const QRect& bounds, const std::function<void(QPainter&)>& figure) {
    if (!image || !xorActive() || !painter.isActive() || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const int margin = std::max(1, pen.width) + 2;
    const QRect reach =
        painter.transform().mapRect(bounds.adjusted(-margin, -margin, margin, margin)) & image->rect();
    // Nothing lies within the image, yet the figure counts as handled; false is for a painter this
    // method can't serve.
    if (reach.isEmpty())
        return true;
    QImage scratch(reach.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The scratch image starts at reach's corner: with reach at (40, 25), device point (42,
        // 30) lands on scratch pixel (2, 5).
        p.setTransform(painter.transform() * QTransform::fromTranslate(-reach.left(), -reach.top()));
        QPen ink = painter.pen();
        QBrush fill = painter.brush();
        if (rop2 == R2_NOT) {
            // Inverting is XOR with white wherever the figure lies.
            ink.setColor(Qt::white);
            if (fill.style() != Qt::NoBrush)
                fill.setColor(Qt::white);
        }
        p.setPen(ink);
        p.setBrush(fill);
        p.setBackgroundMode(painter.backgroundMode());
        p.setBackground(rop2 == R2_NOT ? QBrush(Qt::white) : painter.background());
        figure(p);
    }
    // Every pixel the figure covers is XORed once with the colour the figure gave it.
    painter.save();
    // reach is already in device pixels, so the painter's transform would move it a second time.
    painter.resetTransform();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(reach.topLeft(), scratch);
    painter.restore();
    return true;
}

} // namespace ui
