/*
 * Cuts a strip of animation frames into masked icons and steps the main window's icon through
 * them. SetImageList fills the frame list that ShowNextImage walks; while that list is empty,
 * ShowNextImage changes nothing and returns false.
 */
#include "iconwright_shell/CAnimateIcon.h"

#include <cassert>

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include <ui/FrameWnd.h>
#include <ui/WinApp.h>

namespace {
constexpr int kFrameWidth = 16;
}

bool CAnimateIcon::SetImageList(const QImage& bitmap, int nFrames, ui::COLORREF maskColor) {
    if (nFrames <= 0) {
        return false;
    }
    m_nFrameCount = nFrames;
    m_imageList.clear();
    const QColor mask(ui::GetRValue(maskColor), ui::GetGValue(maskColor), ui::GetBValue(maskColor));
    for (int i = 0; i < nFrames; ++i) {
        // Frame i starts at x = 16 * i, so frame 2 covers columns 32 to 47.
        const QImage frame = bitmap.copy(i * kFrameWidth, 0, kFrameWidth, bitmap.height());
        QPixmap pixmap = QPixmap::fromImage(frame);
        pixmap.setMask(QBitmap::fromImage(frame.createMaskFromColor(mask.rgb(), Qt::MaskInColor)));
        m_imageList.emplace_back(pixmap);
    }
    assert(!bitmap.isNull() && "the icon frames are a resource of the program");
    return true;
}

bool CAnimateIcon::ShowNextImage() {
    if (m_imageList.empty()) {
        return false;
    }
    // The index moves before it is used and wraps: with 4 frames, 3 is followed by 0.
    m_nCurrentFrame = m_nCurrentFrame + 1 >= m_nFrameCount ? 0 : m_nCurrentFrame + 1;
    m_lastIcon = m_imageList[m_nCurrentFrame];
    if (auto* frame = dynamic_cast<ui::FrameWnd*>(ui::AfxGetMainWnd())) {
        frame->SetIcon(m_lastIcon, true);
    }
    return true;
}
