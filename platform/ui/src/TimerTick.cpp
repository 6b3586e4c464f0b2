/*
 * Sends a window the tick of a timer it has running, without waiting for the interval.
 */
#include "ui/TimerTick.h"

#include "ui/Message.h"
#include "ui/Wnd.h"

namespace ui {

bool FireTimerTick(Wnd& wnd, unsigned id) {
    if (!wnd.IsWindow() || !wnd.HasTimer(id))
        return false;
    SendMessage(&wnd, WM_TIMER, id);
    return true;
}

} // namespace ui
