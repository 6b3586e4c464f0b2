#pragma once

#include <ui/MenuTemplate.h>
#include <ui/Point.h>

#include <string>

namespace ui {

class Wnd;

// Menu item flags for AppendMenu and TrackPopupMenu.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned TPM_LEFTALIGN = 0x0000;
constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
constexpr unsigned TPM_RETURNCMD = 0x0100;

// A popup menu built item by item or loaded from a menu resource (GetSubMenu picks one popup).
class Menu {
public:
    Menu() = default;
    explicit Menu(MenuTemplate items) : entries(std::move(items)) {}

    // Loads menu resource id; false when missing.
    bool LoadMenu(unsigned id);
    // Starts an empty popup menu. True.
    bool CreatePopupMenu();
    // Appends a command item (MF_STRING) or a separator (MF_SEPARATOR).
    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    // The popup at position; an empty menu when there is none.
    Menu GetSubMenu(int position) const;
    int GetMenuItemCount() const { return int(entries.size()); }
    // The item's id; 0 for separators, -1 (as unsigned) for popups and bad positions.
    unsigned GetMenuItemID(int position) const;
    std::string GetMenuString(int position) const;
    const MenuTemplate& Items() const { return entries; }
    // Whether the items' states come from the owner's update rules (default); a system menu's items are
    // always enabled.
    bool UsesUpdateRules() const { return ruled; }
    void SetUsesUpdateRules(bool on) { ruled = on; }

    // Shows the menu at (x, y) (screen) through the prompter, with the items' states from owner's update
    // rules, and sends the chosen command to owner (WM_COMMAND), or with TPM_RETURNCMD only returns it.
    // Returns the chosen id, 0 when dismissed.
    unsigned TrackPopupMenu(unsigned flags, int x, int y, Wnd* owner) const;

private:
    MenuTemplate entries;
    bool ruled = true;
};

} // namespace ui
