#pragma once

#include <ui/Styles.h>

#include <vector>

class CCJControlBar;

// The row of sizable bars along one side of a CCJFrameWnd, made by EnableDockingSizeBar.
class CCJSizeDockBar {
public:
    CCJSizeDockBar(ui::DWORD sideArg, int borderStyleArg) : side(sideArg), borderStyle(borderStyleArg) {}

    ui::DWORD GetSide() const { return side; }
    int GetBorderStyle() const { return borderStyle; }
    const std::vector<CCJControlBar*>& GetDockedBars() const { return bars; }
    void AddBar(CCJControlBar* bar);
    void RemoveBar(CCJControlBar* bar);

private:
    ui::DWORD side;
    int borderStyle;
    std::vector<CCJControlBar*> bars;
};
