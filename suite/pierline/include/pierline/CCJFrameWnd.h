#pragma once

#include <pierline/CCJSizeDockBar.h>

#include <ui/FrameWnd.h>

#include <memory>
#include <vector>

class CCJControlBar;

// The docking frame: tool bars dock on all four sides (ui::FrameWnd), sizable bars (CCJControlBar) dock in
// size-dock bars along the sides enabled with EnableDockingSizeBar.
class CCJFrameWnd : public ui::FrameWnd {
public:
    CCJFrameWnd();
    ~CCJFrameWnd() override;

    // Lets sizable bars dock on the sides (CBRS_ALIGN_*) with the given border style (0 flat).
    void EnableDockingSizeBar(ui::DWORD sides, int borderStyle = 0);
    // Docks a sizable bar on the first side both it and the frame allow (left, right, top, bottom), at
    // its default size. False when no side allows it.
    bool DockSizeBar(CCJControlBar* bar);
    // The size-dock bar of one side, null when not enabled.
    CCJSizeDockBar* GetSizeDockBar(ui::DWORD side) const;

    // Framework internal: a bar going away leaves its size-dock bar.
    void SizeBarGone(CCJControlBar* bar);

private:
    std::vector<std::unique_ptr<CCJSizeDockBar>> sizeDockBars;
};
