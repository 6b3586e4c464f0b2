#pragma once

#include <ui/Wnd.h>

namespace ui {

class FrameWnd;

// A bar docked on a side of a frame (tool bars, the status bar, docking bars). Its commands and its
// controls' notifications go to the frame's routing.
class ControlBar : public Wnd {
public:
    ControlBar();
    ~ControlBar() override;

    // The frame the bar belongs to (set at creation).
    FrameWnd* GetDockingFrame() const { return frame; }
    // The CBRS_* style the bar was created with.
    DWORD GetBarStyle() const { return barStyle; }
    void SetBarStyle(DWORD style) { barStyle = style; }
    // Sides the bar may dock on (CBRS_ALIGN_*).
    virtual void EnableDocking(DWORD sides);
    DWORD GetEnabledDocking() const { return enabledSides; }
    // The side it is docked on now (CBRS_ALIGN_TOP, ...), 0 when floating or not docked.
    virtual DWORD GetDockedSide() const;
    // Runs the update rules of the bar's items (idle time and FrameWnd::UpdateControlBars).
    virtual void OnUpdateCmdUI(FrameWnd* target) { (void)target; }

    // Framework internal: the frame is going away.
    void DetachFrame() { frame = nullptr; }

    bool RouteCommand(unsigned id, unsigned code = 0) override;
    bool RouteUpdate(CmdUI& cmdUI) override;

protected:
    void attachToFrame(FrameWnd* owner, DWORD style);
    void OnDestroy() override;

private:
    FrameWnd* frame = nullptr;
    DWORD barStyle = 0;
    DWORD enabledSides = 0;
};

} // namespace ui
