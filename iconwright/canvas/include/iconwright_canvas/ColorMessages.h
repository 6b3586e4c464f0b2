#pragma once

#include <ui/Color.h>
#include <ui/Message.h>

// Messages of the colour pickers of the drawing-parameter bar. Each carries the colour as first parameter
// and the sending picker's control id as second (0 from a palette popup to its picker).
inline constexpr ui::UINT WM_COLOR_SELCHANGE = ui::WM_USER + 1001;    // highlighted or picked colour changed
inline constexpr ui::UINT WM_COLOR_DROPDOWN = ui::WM_USER + 1002;     // the picker was clicked
inline constexpr ui::UINT WM_COLOR_CLOSEUP = ui::WM_USER + 1003;      // the palette closed
inline constexpr ui::UINT WM_COLOR_SELENDOK = ui::WM_USER + 1004;     // a colour was picked
inline constexpr ui::UINT WM_COLOR_SELENDCANCEL = ui::WM_USER + 1005; // the palette was dismissed
inline constexpr ui::UINT WM_COLOR_APPLY = ui::WM_USER + 1006;        // apply the shown colour again

// Stands for the default colour.
inline constexpr ui::COLORREF CLR_DEFAULT_COLOR = 0xFF000000;
