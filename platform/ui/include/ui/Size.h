#pragma once

namespace ui {

// A width and height in device pixels.
struct Size {
    int cx = 0;
    int cy = 0;

    constexpr Size() = default;
    constexpr Size(int cx_, int cy_) : cx(cx_), cy(cy_) {}
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

} // namespace ui
