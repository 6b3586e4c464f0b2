/*
 * Mouse capture and keyboard grab are taken together, and each is given back only if this window
 * still holds it, so another holder keeps its own.
 */
#include "ui/PopupWnd.h"

namespace ui {

bool PopupWnd::CaptureInput() {
    if (!GetWidget())
        return false;
    SetCapture();
    GetWidget()->grabKeyboard();
    return true;
}

void PopupWnd::ReleaseInput() {
    if (GetCapture() == this)
        ReleaseCapture();
    if (GetWidget() && QWidget::keyboardGrabber() == GetWidget())
        GetWidget()->releaseKeyboard();
}

bool PopupWnd::HasKeyboard() const {
    return GetWidget() && QWidget::keyboardGrabber() == GetWidget();
}

} // namespace ui
