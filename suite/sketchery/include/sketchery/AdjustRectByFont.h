#pragma once

#include <string>

#include <ui/Rect.h>

namespace ui {
class DC;
struct LogFont;
} // namespace ui

// Sizes rect to the text drawn in font, keeping its top-left corner: as wide as the widest line and as
// high as the lines together (line breaks as CDrawText shows them). An empty text gives one empty line.
void AdjustRectByFont(ui::DC& dc, ui::Rect& rect, const std::string& text, const ui::LogFont& font);
