#pragma once

#include <optional>
#include <string>

namespace ui {

// What an update rule sets for one command: whether its menu items and buttons are enabled and checked.
// A command nobody handles is disabled; a handled command without a rule is enabled and unchecked.
class CmdUI {
public:
    explicit CmdUI(unsigned id) : m_nID(id) {}

    // Enables (default) or disables the command's items.
    void Enable(bool on = true) { enabled = on; }
    // 0 clears the check mark, 1 sets it.
    void SetCheck(int check = 1) { checked = check != 0; }
    // Replaces the text of the command's menu items (a tab before the key, as in a menu template); the
    // template's text stays when no rule sets one.
    void SetText(const std::string& menuText) { text = menuText; }

    unsigned m_nID;
    bool enabled = false;
    bool checked = false;
    std::optional<std::string> text;
};

// The state the update rules gave a command, as a test or a bar reads it.
struct CommandState {
    bool enabled = false;
    bool checked = false;
    std::optional<std::string> text;
};

} // namespace ui
