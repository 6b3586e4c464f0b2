#pragma once

class QWidget;

namespace ui {

// Gives any Qt control (your own QComboBox subclass, a QLineEdit, a QPushButton) a control id and sends
// its standard notifications to the window that holds it, as (id, code) commands: BN_CLICKED, EN_CHANGE,
// CBN_SELCHANGE and CBN_SELENDOK (a choice by the user), CBN_EDITCHANGE. Call it once per control.
void AttachControl(QWidget* control, unsigned id);
// The id given by AttachControl (or a template / ComboBox::Create), 0 when none.
unsigned GetControlId(const QWidget* control);

} // namespace ui
