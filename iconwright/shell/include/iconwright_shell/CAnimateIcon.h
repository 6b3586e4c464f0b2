#pragma once

#include <vector>

#include <QIcon>

#include <ui/Color.h>

class QImage;

// The main window's animated icon: frames cut from one bitmap, shown one after the other.
class CAnimateIcon {
public:
    // Cuts bitmap into 16-pixel-wide frames with maskColor transparent. False when nFrames <= 0.
    bool SetImageList(const QImage& bitmap, int nFrames, ui::COLORREF maskColor);
    // Shows the next frame (wrapping to 0 after the last) as the main window's big icon. False without
    // an image list.
    bool ShowNextImage();
    // The frame shown last; -1 before the first.
    int GetCurrentFrame() const { return m_nCurrentFrame; }
    // The number of frames; -99 until an image list is set.
    int GetFrameCount() const { return m_nFrameCount; }

private:
    int m_nCurrentFrame = -1;
    int m_nFrameCount = -99;
    std::vector<QIcon> m_imageList;
    QIcon m_lastIcon;
};
