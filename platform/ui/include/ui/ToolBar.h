#pragma once

#include <ui/ControlBar.h>
#include <ui/Ids.h>

#include <vector>

class QAction;
class QToolBar;

namespace ui {

// A tool bar on QToolBar, built from a tool bar resource. Buttons send their command id to the frame;
// their enabled and checked states follow the update rules on idle. With CBRS_TOOLTIPS a button shows
// the tool tip part of its string ("prompt\ntip", the prompt when there is no "\n"); with CBRS_FLYBY the
// prompt appears in the frame's status bar while the mouse is over it.
class ToolBar : public ControlBar {
public:
    ToolBar();
    ~ToolBar() override;

    // Creates the bar in `frame` with the CBRS_* style (CBRS_TOP etc. choose the side) and control id.
    bool CreateEx(FrameWnd* frame, DWORD toolBarStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, const Rect& borders = {},
                  unsigned id = AFX_IDW_TOOLBAR);
    bool Create(FrameWnd* frame, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                unsigned id = AFX_IDW_TOOLBAR);
    // Loads the buttons of tool bar resource id; false when the resource is missing.
    bool LoadToolBar(unsigned id);
    // Sets the buttons directly (0 = separator).
    bool SetButtons(const std::vector<unsigned>& ids);

    int GetCount() const;
    unsigned GetItemID(int index) const;
    // The index of the button with `id`, -1 when none.
    int CommandToIndex(unsigned id) const;
    // TBBS_* style of the button.
    unsigned GetButtonStyle(int index) const;
    // The button's rectangle in bar coordinates.
    Rect GetItemRect(int index) const;
    // The button's action (null for separators and bad indexes).
    QAction* GetAction(int index) const;
    // Replaces the button at index by a control widget (which the bar then holds); the control keeps the
    // button's id for GetItemID and CommandToIndex, and its tool tip when it has none of its own; the button
    // is deleted at once. False for a bad index or a separator.
    bool ReplaceButtonWithControl(int index, QWidget* control);

    void OnUpdateCmdUI(FrameWnd* target) override;
    DWORD GetDockedSide() const override;
    void EnableDocking(DWORD sides) override;
    QToolBar* GetToolBar() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    struct Button {
        unsigned id;
        QAction* action;
    };
    void addButton(unsigned id, const QImage& strip, int imageIndex, int w, int h);
    std::vector<Button> buttons;
};

} // namespace ui
