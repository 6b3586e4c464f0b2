#pragma once

#include <ui/LogFont.h>

class QWidget;

namespace ui {

// Gives a control (a combo box, an edit, a button) the font lf describes, mapped as drawing contexts map
// it (ui::ToQFont); nothing for a null control.
void SetControlFont(QWidget* control, const LogFont& lf);

} // namespace ui
