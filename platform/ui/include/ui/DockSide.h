#pragma once

#include <ui/Styles.h>

#include <Qt>

namespace ui {

// The one mapping between docking sides (CBRS_ALIGN_*) and Qt's dock areas, used by tool bars, frames and
// sizable docking bars alike. A style with several sides maps to the first of top, bottom, left, right;
// one without a side maps to the top.
Qt::ToolBarArea ToolBarAreaOf(DWORD side);
// Every area of the sides set in `sides` (none for 0).
Qt::ToolBarAreas ToolBarAreasOf(DWORD sides);
// As ToolBarAreaOf, for sizable docking bars.
Qt::DockWidgetArea DockWidgetAreaOf(DWORD side);
Qt::DockWidgetAreas DockWidgetAreasOf(DWORD sides);
// The side of a tool bar area or a dock area; 0 for none.
DWORD SideOfArea(Qt::ToolBarArea area);
DWORD SideOfArea(Qt::DockWidgetArea area);

} // namespace ui
