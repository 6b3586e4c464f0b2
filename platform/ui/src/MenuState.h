#pragma once

#include "ui/CmdUI.h"

namespace ui {

class Wnd;

// The state of a popup menu's command as the owner's frame (or the owner itself) rules it.
CommandState PopupItemState(Wnd* owner, unsigned id);
// The same for an item of `menu`: always enabled when the menu does not use update rules.
class Menu;
CommandState MenuItemState(const Menu& menu, Wnd* owner, unsigned id);

} // namespace ui
