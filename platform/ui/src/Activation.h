#pragma once

namespace ui {

// Makes every top-level window and pop-up hear WM_ACTIVATEAPP when the application gains or loses the
// activation. Idempotent; needs the application object.
void HookApplicationActivation();

} // namespace ui
