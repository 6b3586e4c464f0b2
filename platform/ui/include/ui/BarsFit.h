#pragma once

namespace ui {

class FrameWnd;

// True when the frame's menu bar shows every popup title and each visible tool bar every button: none is
// hidden behind an overflow arrow at the frame's present size. Lays the frame out first.
bool BarsFit(FrameWnd& frame);

} // namespace ui
