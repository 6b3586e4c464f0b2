#pragma once

#include <ui/LogFont.h>

#include <QFont>

class QWidget;

namespace ui {

// The Qt font a LOGFONT describes: face, pixel height, weight, italic, underline, strike-out, fixed pitch,
// unsmoothed. A face that is not installed falls back to an installed one of its family (FF_ROMAN a serif
// face, FF_SWISS a sans-serif one, FF_MODERN a fixed one).
QFont FontFromLogFont(const LogFont& lf);
// Gives a control (a combo box, an edit, a button) the font lf describes; nothing for a null control.
void SetControlFont(QWidget* control, const LogFont& lf);

} // namespace ui
