#pragma once

#include <ui/Color.h>

// System colours and metrics with fixed classic values, so that drawings are the same on every machine.
namespace ui {

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_3DFACE = 15; // COLOR_BTNFACE
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DSHADOW = 16; // COLOR_BTNSHADOW
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_3DHILIGHT = 20; // COLOR_BTNHIGHLIGHT
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYVTHUMB = 9;  // height of a vertical scroll bar's thumb
constexpr int SM_CXHTHUMB = 10; // width of a horizontal scroll bar's thumb
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The colour of a COLOR_* entry (black for unknown entries).
COLORREF GetSysColor(int index);
// A SM_* metric in pixels (the screen's size for SM_CXSCREEN / SM_CYSCREEN; 0 for unknown entries).
int GetSystemMetrics(int index);

} // namespace ui
