#pragma once

#include <ui/Wnd.h>

namespace ui {

// A pop-up (made with CreatePopup) that, while it is open, receives all mouse input and the keyboard
// without taking the activation from the window that was active: menus and drop-down palettes.
// Destroying or hiding the pop-up gives both back.
class PopupWnd : public Wnd {
public:
    // Sends the mouse (coordinates relative to this pop-up, also outside it) and the keys to this pop-up.
    // False when the window does not exist.
    bool CaptureInput();
    // Gives the mouse and the keyboard back; harmless when they were not taken.
    void ReleaseInput();
    // True while this pop-up has the keyboard.
    bool HasKeyboard() const;
};

} // namespace ui
