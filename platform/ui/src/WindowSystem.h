#pragma once

namespace ui {

// Sends what the process asked of the window system so far to it now. On X11 Qt leaves a new window icon
// in the connection's buffer, where it may stay while the icon changes again and again; elsewhere nothing.
void FlushWindowSystem();

} // namespace ui
