#pragma once

#include <string>

namespace ui {

// A font described field by field like the window system's LOGFONT. lfHeight < 0 asks for that character
// height in pixels, > 0 for that cell height, 0 for the default size.
struct LogFont {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;  // tenths of a degree, counter-clockwise
    int lfOrientation = 0; // tenths of a degree
    int lfWeight = 400;    // 400 normal, 700 bold
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfStrikeOut = 0;
    unsigned char lfCharSet = 0; // 0 ANSI, 1 default, 134 GB2312
    unsigned char lfOutPrecision = 0;
    unsigned char lfClipPrecision = 0;
    unsigned char lfQuality = 0;
    unsigned char lfPitchAndFamily = 0; // pitch in the low 2 bits, family in the high 4
    std::string lfFaceName;             // UTF-8

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr unsigned char ANSI_CHARSET = 0;
constexpr unsigned char DEFAULT_CHARSET = 1;
constexpr unsigned char GB2312_CHARSET = 134;
constexpr unsigned char DEFAULT_PITCH = 0;
constexpr unsigned char FIXED_PITCH = 1;
constexpr unsigned char VARIABLE_PITCH = 2;
constexpr unsigned char FF_DONTCARE = 0x00;
constexpr unsigned char FF_ROMAN = 0x10;
constexpr unsigned char FF_SWISS = 0x20;
constexpr unsigned char FF_MODERN = 0x30;

} // namespace ui
