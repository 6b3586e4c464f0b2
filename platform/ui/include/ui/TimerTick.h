#pragma once

namespace ui {

class Wnd;

// Fires one tick of the window's running timer `id` at once, as if its interval had passed: OnTimer(id)
// runs now and the timer keeps its schedule. False (and nothing runs) when the window has no such timer.
// Lets tests step 10 ms or 350 ms timers without waiting.
bool FireTimerTick(Wnd& wnd, unsigned id);

} // namespace ui
