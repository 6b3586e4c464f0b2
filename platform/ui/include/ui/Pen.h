#pragma once

#include <ui/Color.h>

#include <vector>

namespace ui {

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_USERSTYLE = 7; // dashes from `pattern`: on, off, on, off ... in pixels

// A pen: style, width in pixels (0 and 1 draw one pixel wide) and colour.
struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    std::vector<int> pattern;

    Pen() = default;
    Pen(int s, int w, COLORREF c) : style(s), width(w), color(c) {}
    static Pen Null() { return Pen(PS_NULL, 0, 0); }
    friend bool operator==(const Pen&, const Pen&) = default;
};

} // namespace ui
