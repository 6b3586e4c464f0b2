/*
 * Paints the session's lines from top to bottom in a fixed-pitch font on black.
 */
#include "CSessionView.h"

#include <ui/Color.h>
#include <ui/DC.h>
#include <ui/LogFont.h>

namespace {

constexpr int kMargin = 6;

ui::LogFont terminalFont() {
    ui::LogFont font;
    font.lfHeight = -13;
    font.lfPitchAndFamily = ui::FIXED_PITCH | ui::FF_MODERN;
    font.lfFaceName = "DejaVu Sans Mono";
    return font;
}

} // namespace

void CSessionView::OnDraw(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), ui::RGB(0, 0, 0));
    dc.SelectObject(terminalFont());
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(ui::RGB(0xC0, 0xF0, 0xC0));
    // The height is taken after the font is selected, because the metrics describe the selected
    // font. With a height of 15 the lines start at 6, 21 and 36.
    int lineHeight = dc.GetTextMetrics().tmHeight;
    int y = kMargin;
    for (const std::string& line : lines) {
        dc.TextOut(kMargin, y, line);
        y += lineHeight;
    }
}
