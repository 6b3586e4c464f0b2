#pragma once

#include <ui/LogFont.h>

#include <QFont>

namespace ui {

constexpr unsigned char SHIFTJIS_CHARSET = 128;
constexpr unsigned char HANGUL_CHARSET = 129;
constexpr unsigned char CHINESEBIG5_CHARSET = 136;
constexpr unsigned char FF_SCRIPT = 0x40;
constexpr unsigned char FF_DECORATIVE = 0x50;

// The Qt font for a LOGFONT, as the window system's font mapper picks one: the named face when it is
// installed; otherwise, for a Chinese, Japanese or Korean character set, an installed face that writes
// that script (a fixed-pitch one first when fixed pitch is asked); the family (FF_*) and pitch as hints.
// Drawing contexts use it for their selected font; controls take it with QWidget::setFont.
QFont ToQFont(const LogFont& lf);

} // namespace ui
