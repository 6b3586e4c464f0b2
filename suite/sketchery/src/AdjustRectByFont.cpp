/*
 * Sizes rect to text set in font: the widest line gives the width, the line count times the font's
 * height the height. The top-left corner stays, and the context gets its previous font back.
 */
#include "sketchery/AdjustRectByFont.h"

#include <algorithm>

#include <ui/DC.h>

#include "sketchery/CDrawText.h"

void AdjustRectByFont(ui::DC& dc, ui::Rect& rect, const std::string& text, const ui::LogFont& font) {
    const ui::LogFont previous = dc.SelectObject(font);
    const std::vector<std::string> lines = CDrawText::SplitLines(text);
    int width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, dc.GetTextExtent(line).cx);
    }
    const int height = dc.GetTextMetrics().tmHeight * static_cast<int>(lines.size());
    dc.SelectObject(previous);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}
