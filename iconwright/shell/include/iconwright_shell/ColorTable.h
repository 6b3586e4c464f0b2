#pragma once

#include <array>

#include <ui/Color.h>

// One colour of the palette popup and its name (its tool tip).
struct ColorTableEntry {
    ui::COLORREF crColor;
    const char* szName;
};

// The palette popup's 40 colours, shown in 10 columns row by row.
extern const std::array<ColorTableEntry, 40> kColorTable;
