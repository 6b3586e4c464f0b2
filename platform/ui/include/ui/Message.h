#pragma once

#include <cstdint>

namespace ui {

class Wnd;

using UINT = unsigned int;
using WPARAM = std::uintptr_t; // wide enough for a pointer
using LPARAM = std::intptr_t;  // wide enough for a pointer
using LRESULT = std::intptr_t;

// The first message number free for a program's own messages.
constexpr UINT WM_USER = 0x0400;

// Window messages the framework itself sends or understands in SendMessage / PostMessage.
constexpr UINT WM_CLOSE = 0x0010;       // asks the window to close (Wnd::OnClose)
constexpr UINT WM_ACTIVATEAPP = 0x001C; // wParam: 1 the application became active, 0 it lost the activation
constexpr UINT WM_KEYDOWN = 0x0100;     // wParam: virtual-key code
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;       // wParam: the character (UTF-32)
constexpr UINT WM_SYSKEYDOWN = 0x0104; // a key pressed while Alt is held (without Ctrl), or Alt itself
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;    // wParam: low word command id, high word notification code
constexpr UINT WM_SYSCOMMAND = 0x0112; // wParam: the system-menu command
constexpr UINT WM_TIMER = 0x0113;      // wParam: the timer id (Wnd::OnTimer)
constexpr UINT SC_CLOSE = 0xF060;

// A message as PreTranslateMessage sees it: keys arrive with Windows virtual-key codes.
struct Msg {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Delivers the message to the window at once and returns its handler's answer (0 when the window is
// null, gone, or has no handler).
LRESULT SendMessage(Wnd* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message for the window's thread and returns at once; false when the window is null or gone.
// The message is dropped if the window is destroyed before it is handled. Safe from any thread.
bool PostMessage(Wnd* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

constexpr UINT LOWORD(WPARAM w) {
    return UINT(w & 0xffff);
}
constexpr UINT HIWORD(WPARAM w) {
    return UINT((w >> 16) & 0xffff);
}
constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi) {
    return WPARAM((lo & 0xffff) | ((hi & 0xffff) << 16));
}

} // namespace ui
