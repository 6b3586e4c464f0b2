/*
 * Ties a bar to its frame: attaching adds it to the frame's bars, and destruction of the window or
 * the object removes it. Commands and updates are tried on the bar first, then on the frame.
 */
#include "ui/ControlBar.h"

#include "ui/FrameWnd.h"

namespace ui {

ControlBar::ControlBar() = default;

ControlBar::~ControlBar() {
    if (frame)
        frame->RemoveControlBar(this);
}

void ControlBar::attachToFrame(FrameWnd* owner, DWORD style) {
    frame = owner;
    barStyle = style;
    if (frame)
        frame->AddControlBar(this);
}

void ControlBar::OnDestroy() {
    if (frame)
        frame->RemoveControlBar(this);
    // Cleared so that the destructor doesn't remove the bar a second time.
    frame = nullptr;
}

void ControlBar::EnableDocking(DWORD sides) {
    enabledSides = sides;
}

DWORD ControlBar::GetDockedSide() const {
    return 0;
}

bool ControlBar::RouteCommand(unsigned id, unsigned code) {
    if (HandleCommand(id, code))
        return true;
    return frame && frame->RouteCommand(id, code);
}

bool ControlBar::RouteUpdate(CmdUI& cmdUI) {
    if (HandleUpdate(cmdUI))
        return true;
    return frame && frame->RouteUpdate(cmdUI);
}

} // namespace ui
