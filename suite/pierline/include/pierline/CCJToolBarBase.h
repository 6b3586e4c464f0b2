#pragma once

#include <ui/ToolBar.h>

class CCJFrameWnd;

// The kit's flat tool bar: a gripper to drag it, tool tips and fly-by help from the tool bar resource's
// strings, docking on every side of a CCJFrameWnd.
class CCJToolBarBase : public ui::ToolBar {
public:
    CCJToolBarBase();
    ~CCJToolBarBase() override;

    // Creates the bar flat in `frame` (the style's CBRS_* side, gripper, tool tips, fly-by help, floating
    // several per frame) with control id `id`.
    bool CreateEx(ui::FrameWnd* frame, ui::DWORD toolBarStyle = ui::TBSTYLE_FLAT,
                  ui::DWORD style = ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_TOP | ui::CBRS_GRIPPER |
                                    ui::CBRS_TOOLTIPS | ui::CBRS_FLYBY | ui::CBRS_SIZE_DYNAMIC,
                  const ui::Rect& borders = {}, unsigned id = ui::AFX_IDW_TOOLBAR);
    // True when the bar was created with a gripper (it can be dragged to another side or floated).
    bool HasGripper() const;
    bool IsFloating() const;
};
