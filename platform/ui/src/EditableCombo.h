#pragma once

class QComboBox;

namespace ui {

// Makes an editable combo box behave as the window system's drop-down combo box: typed text selects the row
// it names (ignoring case) and leaves no row selected when it names none; Enter never adds the typed text
// as a row, and nothing completes the text as it is typed.
void MakeDropDownCombo(QComboBox* box);

} // namespace ui
