#pragma once

#include <ui/Color.h>

namespace ui {

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1; // hollow: shapes are outlined only
constexpr int BS_HOLLOW = BS_NULL;

// A brush: solid with a colour, or hollow.
struct Brush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);

    Brush() = default;
    explicit Brush(COLORREF c) : color(c) {}
    static Brush Hollow() {
        Brush b;
        b.style = BS_NULL;
        return b;
    }
    friend bool operator==(const Brush&, const Brush&) = default;
};

} // namespace ui
