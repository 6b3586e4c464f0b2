/*
 * Holds a list of equally sized pictures and draws them by index. Create fixes the size and
 * empties the list; Add cuts a wide strip into pieces, and both Add and Replace pass pictures
 * through prepare, which fits them to that size and makes the mask colour transparent. Drawing
 * therefore needs no mask.
 */
#include "ui/ImageList.h"

#include "ui/DC.h"

namespace ui {

bool ImageList::Create(int w, int h, unsigned f, int, int) {
    if (w < 1 || h < 1)
        return false;
    cx = w, cy = h, flags = f;
    images.clear();
    return true;
}

bool ImageList::Create(const QImage& strip, int w, int, COLORREF mask) {
    if (strip.isNull() || !Create(w, strip.height(), mask == CLR_NONE ? ILC_COLOR24 : ILC_COLOR24 | ILC_MASK))
        return false;
    return Add(strip, mask) >= 0;
}

QImage ImageList::prepare(const QImage& image, COLORREF mask) const {
    // An opaque picture of the list's size without a mask colour is kept as it is: shared, not copied.
    if (mask == CLR_NONE && image.size() == QSize(cx, cy) && !image.hasAlphaChannel())
        return image;
    // The default fast scaling does not blend pixels, so the mask colour survives exactly for the
    // comparison below. ARGB32 gives each pixel the QRgb layout the loop writes to.
    QImage out = image.convertToFormat(QImage::Format_ARGB32).scaled(cx, cy);
    if (mask == CLR_NONE)
        return out;
    QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is left out of the comparison, and a match becomes 0, fully transparent.
            if ((line[x] & 0x00ffffff) == (key & 0x00ffffff))
                line[x] = 0;
        }
    }
    return out;
}

int ImageList::Add(const QImage& image, COLORREF mask) {
    if (!IsCreated() || image.isNull())
        return -1;
    int first = GetImageCount();
    if (image.width() <= cx) { // one image: nothing to cut
        images.push_back(prepare(image, mask));
        return first;
    }
    // Only whole pieces count: a strip 50 wide with cx 16 gives 3 images, and the last 2 columns
    // are dropped.
    int pieces = image.width() / cx;
    for (int i = 0; i < pieces; ++i)
        images.push_back(prepare(image.copy(i * cx, 0, cx, image.height()), mask));
    return first;
}

bool ImageList::Replace(int index, const QImage& image, COLORREF mask) {
    if (index < 0 || index >= GetImageCount() || image.isNull())
        return false;
    images[std::size_t(index)] = prepare(image, mask);
    return true;
}

bool ImageList::Remove(int index) {
    // Index -1 empties the list but keeps its image size.
    if (index == -1) {
        images.clear();
        return true;
    }
    if (index < 0 || index >= GetImageCount())
        return false;
    // Later images move down by one, so indexes held by callers shift.
    images.erase(images.begin() + index);
    return true;
}

QImage ImageList::GetImage(int index) const {
    return index >= 0 && index < GetImageCount() ? images[std::size_t(index)] : QImage();
}

QIcon ImageList::ExtractIcon(int index) const {
    QImage image = GetImage(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool ImageList::Draw(DC& dc, int index, Point point, unsigned) const {
    if (index < 0 || index >= GetImageCount() || !dc.IsActive())
        return false;
    QPainter& p = dc.GetPainter();
    auto mode = p.compositionMode();
    // Source-over lets the background show through transparent pixels whatever mode the painter
    // was in; the caller's mode is restored afterwards.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(point.x, point.y, images[std::size_t(index)]);
    p.setCompositionMode(mode);
    return true;
}

} // namespace ui
