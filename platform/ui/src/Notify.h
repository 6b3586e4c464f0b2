#pragma once

class QWidget;

namespace ui {

// Gives a plain Qt control a control id and sends its standard notifications (BN_CLICKED, EN_CHANGE,
// CBN_SELCHANGE, CBN_SELENDOK, CBN_EDITCHANGE) to the window that holds it.
void WireControl(QWidget* control, unsigned id);
// The control id given by WireControl, 0 when none.
unsigned ControlIdOf(const QWidget* control);
// Sends (id, code) to the routing of the nearest window holding `control`.
void NotifyHolder(QWidget* control, unsigned id, unsigned code);

} // namespace ui
