/*
 * Marks a point with a small diagonal cross drawn in the current pen.
 */
#include "sketchery/DrawGluePoint.h"

#include <ui/DC.h>

void DrawGluePoint(ui::DC& dc, const ui::Point& point) {
    dc.MoveTo(point.x - 3, point.y - 3);
    dc.LineTo(point.x + 3, point.y + 3);
    dc.MoveTo(point.x - 3, point.y + 3);
    dc.LineTo(point.x + 3, point.y - 3);
}
