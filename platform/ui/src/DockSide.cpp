/*
 * Translates between docking side flags and Qt's area enums for tool bars and dock widgets. One
 * table serves both enums, and the public functions cast what the three lookups return.
 */
#include "ui/DockSide.h"

namespace ui {

namespace {

// Qt gives tool bar areas and dock areas the same bits: left 1, right 2, top 4, bottom 8.
struct SideArea {
    DWORD side;
    unsigned area;
};
constexpr SideArea kSides[] = {{CBRS_ALIGN_TOP, Qt::TopToolBarArea},
                               {CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea},
                               {CBRS_ALIGN_LEFT, Qt::LeftToolBarArea},
                               {CBRS_ALIGN_RIGHT, Qt::RightToolBarArea}};

// With several sides set, table order decides: left and top together give top. No known side gives
// top as well.
unsigned firstAreaOf(DWORD side) {
    for (const SideArea& s : kSides) {
        if (side & s.side)
            return s.area;
    }
    return Qt::TopToolBarArea;
}

unsigned areasOf(DWORD sides) {
    unsigned areas = 0;
    for (const SideArea& s : kSides) {
        if (sides & s.side)
            areas |= s.area;
    }
    return areas;
}

// Expects a single area: a combination such as 3, left and right, equals no entry and gives 0.
DWORD sideOf(unsigned area) {
    for (const SideArea& s : kSides) {
        if (area == s.area)
            return s.side;
    }
    return 0;
}

} // namespace

Qt::ToolBarArea ToolBarAreaOf(DWORD side) {
    return Qt::ToolBarArea(firstAreaOf(side));
}

Qt::ToolBarAreas ToolBarAreasOf(DWORD sides) {
    return Qt::ToolBarAreas(int(areasOf(sides)));
}

Qt::DockWidgetArea DockWidgetAreaOf(DWORD side) {
    return Qt::DockWidgetArea(firstAreaOf(side));
}

Qt::DockWidgetAreas DockWidgetAreasOf(DWORD sides) {
    return Qt::DockWidgetAreas(int(areasOf(sides)));
}

DWORD SideOfArea(Qt::ToolBarArea area) {
    return sideOf(unsigned(area));
}

DWORD SideOfArea(Qt::DockWidgetArea area) {
    return sideOf(unsigned(area));
}

} // namespace ui
