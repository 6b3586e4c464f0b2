#pragma once

#include <string>
#include <vector>

namespace ui {

// One entry of a menu resource: a command item (text and id), a popup (text and items) or, default
// constructed, a separator. A text may carry "\t" and the key shown beside it, and "&" before the
// mnemonic letter.
struct MenuItem {
    std::string text;
    unsigned id = 0;
    std::vector<MenuItem> items;

    MenuItem() = default;
    MenuItem(std::string t, unsigned commandId) : text(std::move(t)), id(commandId) {}
    MenuItem(std::string t, std::vector<MenuItem> popup) : text(std::move(t)), items(std::move(popup)) {}

    bool IsSeparator() const { return text.empty() && id == 0 && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

// A menu resource: the entries of the menu bar (or of a popup menu), in order.
using MenuTemplate = std::vector<MenuItem>;

} // namespace ui
