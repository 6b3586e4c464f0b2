/*
 * Searches the running timers for an id and calls OnTimer only when an entry carries it.
 */
#include "ui/Wnd.h"

namespace ui {

bool Wnd::IsTimerRunning(unsigned id) const {
    for (const auto& [qtId, ourId] : timers) {
        if (ourId == id)
            return true;
    }
    return false;
}

bool Wnd::FireTimer(unsigned id) {
    if (!IsTimerRunning(id))
        return false;
    OnTimer(id);
    return true;
}

} // namespace ui
