#pragma once

#include <ui/Styles.h>

#include <string>
#include <vector>

namespace ui {

// Control kinds of a dialog template and the Qt widget each becomes.
enum class ControlKind {
    Static,        // QLabel; SS_ETCHEDHORZ makes a horizontal rule
    Edit,          // QLineEdit, or QPlainTextEdit with ES_MULTILINE
    PushButton,    // QPushButton
    DefPushButton, // QPushButton pressed by Enter
    ComboBox,      // QComboBox; CBS_DROPDOWN is editable, CBS_DROPDOWNLIST is not; cy is the dropped height
    TreeView,      // QTreeWidget
    ProgressBar,   // QProgressBar, from 0 to 100 at 0 (the progress control)
};

// One control: kind, id (-1 for a static nobody reads), text, position and size in dialog units, styles.
struct DialogItem {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
};

// A dialog resource: caption, size in dialog units, font, controls in tab order. Dialog units are
// converted with the font's average character size: x pixels = x * avgWidth / 4, y = y * height / 8.
struct DialogTemplate {
    std::string caption;
    int cx = 0, cy = 0;
    std::vector<DialogItem> items;
    std::string fontName = "MS Shell Dlg";
    int pointSize = 8;
};

} // namespace ui
