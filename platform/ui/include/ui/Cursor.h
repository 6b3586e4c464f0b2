#pragma once

#include <ui/Point.h>

namespace ui {

// The mouse cursor's position in screen coordinates.
Point GetCursorPos();
// Moves the mouse cursor (tests place it before a command that reads it).
void SetCursorPos(int x, int y);

} // namespace ui
