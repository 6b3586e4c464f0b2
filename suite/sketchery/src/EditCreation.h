#pragma once

#include <vector>

#include <ui/Point.h>

#include "sketchery/CBaseEditControl.h"

// A shape being created: its kind, the press point (box shapes) or the vertices so far (polylines and
// polygons), and where the mouse is now.
struct CBaseEditControl::Creation {
    short nKind = 0;
    bool bVertices = false;
    std::vector<ui::Point> points;
    ui::Point current;
};
