#pragma once

#include <ui/Color.h>
#include <ui/Point.h>
#include <ui/Size.h>

#include <QIcon>
#include <QImage>

#include <vector>

namespace ui {

class DC;

constexpr unsigned ILC_MASK = 0x0001;
constexpr unsigned ILC_COLOR16 = 0x0010;
constexpr unsigned ILC_COLOR24 = 0x0018;
constexpr unsigned ILD_NORMAL = 0x0000;
constexpr unsigned ILD_TRANSPARENT = 0x0001;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// A list of same-sized images (icon frames, thumbnails). With ILC_MASK, pixels of the mask colour are
// transparent.
class ImageList {
public:
    ImageList() = default;

    // Starts an empty list of cx x cy images. False for a size below 1.
    bool Create(int cx, int cy, unsigned flags = ILC_COLOR24, int initial = 0, int grow = 1);
    // Builds the list from a strip of images side by side, each cx wide; pixels of `mask` become
    // transparent (CLR_NONE for none). False for a null strip.
    bool Create(const QImage& strip, int cx, int grow, COLORREF mask);
    bool IsCreated() const { return cx > 0; }
    // The size of each image; 0 x 0 before Create.
    Size GetIconSize() const { return Size(cx, cy); }

    // Appends one image (or every cx-wide piece of a wider one); returns the index of the first, -1 on
    // failure. An opaque image of the list's size without a mask colour is kept as given, not copied.
    int Add(const QImage& image, COLORREF mask = CLR_NONE);
    bool Replace(int index, const QImage& image, COLORREF mask = CLR_NONE);
    // Removes image index, or every image for -1.
    bool Remove(int index);
    int GetImageCount() const { return int(images.size()); }
    // The image (transparent pixels have alpha 0); a null image for a bad index.
    QImage GetImage(int index) const;
    QIcon ExtractIcon(int index) const;
    // Draws image index with its top-left at point.
    bool Draw(DC& dc, int index, Point point, unsigned style = ILD_NORMAL) const;

private:
    QImage prepare(const QImage& image, COLORREF mask) const;

    int cx = 0;
    int cy = 0;
    unsigned flags = 0;
    std::vector<QImage> images;
};

} // namespace ui
