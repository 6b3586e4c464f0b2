#pragma once

#include <ui/Point.h>

namespace ui {
class DC;
}

// Draws the glue-point mark at point with the context's current pen: two diagonal strokes from
// (x - 3, y - 3) to (x + 3, y + 3) and from (x - 3, y + 3) to (x + 3, y - 3).
void DrawGluePoint(ui::DC& dc, const ui::Point& point);
