#pragma once

#include <cstdint>

namespace ui {

// A 24-bit colour laid out as 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xff) | (COLORREF(g & 0xff) << 8) | (COLORREF(b & 0xff) << 16);
}
constexpr int GetRValue(COLORREF c) {
    return int(c & 0xff);
}
constexpr int GetGValue(COLORREF c) {
    return int((c >> 8) & 0xff);
}
constexpr int GetBValue(COLORREF c) {
    return int((c >> 16) & 0xff);
}

} // namespace ui
