/*
 * Keeps one row per enabled side, listing the sizable bars docked there, and places bars through
 * Qt's dock areas. EnableDockingSizeBar must come before DockSizeBar, which only considers sides
 * that have a row. The rows are bookkeeping and don't own the bars; the layout itself is
 * QMainWindow's.
 */
#include "pierline/CCJFrameWnd.h"

#include "pierline/CCJControlBar.h"

#include <ui/DockSide.h>

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>

void CCJSizeDockBar::AddBar(CCJControlBar* bar) {
    // A bar is listed once, however often it is docked on this side.
    if (std::find(bars.begin(), bars.end(), bar) == bars.end())
        bars.push_back(bar);
}

void CCJSizeDockBar::RemoveBar(CCJControlBar* bar) {
    std::erase(bars, bar);
}

CCJFrameWnd::CCJFrameWnd() = default;

CCJFrameWnd::~CCJFrameWnd() = default;

void CCJFrameWnd::EnableDockingSizeBar(ui::DWORD sides, int borderStyle) {
    for (ui::DWORD side :
         {ui::CBRS_ALIGN_LEFT, ui::CBRS_ALIGN_RIGHT, ui::CBRS_ALIGN_TOP, ui::CBRS_ALIGN_BOTTOM}) {
        // A side that already has a row keeps it, along with its bars and its first border style.
        if ((sides & side) && !GetSizeDockBar(side))
            sizeDockBars.push_back(std::make_unique<CCJSizeDockBar>(side, borderStyle));
    }
}

CCJSizeDockBar* CCJFrameWnd::GetSizeDockBar(ui::DWORD side) const {
    for (const auto& d : sizeDockBars) {
        // Compares for equality, so the argument must be one CBRS_ALIGN_* flag; a combination
        // finds nothing.
        if (d->GetSide() == side)
            return d.get();
    }
    return nullptr;
}

bool CCJFrameWnd::DockSizeBar(CCJControlBar* bar) {
    auto* dock = bar ? qobject_cast<QDockWidget*>(bar->GetWidget()) : nullptr;
    if (!dock || !GetMainWindow())
        return false;
    // Sides from EnableDocking win; when there are none, the sides in the bar's own style count.
    ui::DWORD allowed =
        bar->GetEnabledDocking() ? bar->GetEnabledDocking() : (bar->GetBarStyle() & ui::CBRS_ALIGN_ANY);
    // The bar's own side first, then left, right, top, bottom.
    std::vector<ui::DWORD> order{bar->GetBarStyle() & ui::CBRS_ALIGN_ANY, ui::CBRS_ALIGN_LEFT,
                                 ui::CBRS_ALIGN_RIGHT, ui::CBRS_ALIGN_TOP, ui::CBRS_ALIGN_BOTTOM};
    for (ui::DWORD side : order) {
        // The first entry comes from the style and may be 0 or several flags, which name no row.
        // With style left, docking enabled for right and top, and rows on all sides, left is
        // passed over twice and right is taken.
        bool single = side == ui::CBRS_ALIGN_LEFT || side == ui::CBRS_ALIGN_RIGHT ||
                      side == ui::CBRS_ALIGN_TOP || side == ui::CBRS_ALIGN_BOTTOM;
        CCJSizeDockBar* row = single ? GetSizeDockBar(side) : nullptr;
        if (!row || !(allowed & side))
            continue;
        // Done only once a side is found, so a failed call leaves the bar in its old row and a
        // successful one leaves it in just one.
        for (const auto& d : sizeDockBars)
            d->RemoveBar(bar);
        Qt::DockWidgetArea area = ui::DockWidgetAreaOf(side);
        GetMainWindow()->addDockWidget(area, dock);
        // Only the extent across the side is set: a 200 x 100 bar gets width 200 on the left, but
        // height 100 at the top.
        bool across = side == ui::CBRS_ALIGN_LEFT || side == ui::CBRS_ALIGN_RIGHT;
        ui::Size size = bar->GetDefaultSize();
        GetMainWindow()->resizeDocks({dock}, {across ? size.cx : size.cy},
                                     across ? Qt::Horizontal : Qt::Vertical);
        row->AddBar(bar);
        return true;
    }
    return false;
}

void CCJFrameWnd::SizeBarGone(CCJControlBar* bar) {
    for (const auto& d : sizeDockBars)
        d->RemoveBar(bar);
}
