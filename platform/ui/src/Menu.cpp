/*
 * Menus are held as plain lists of entries, loaded from a resource template or appended one by
 * one, and shown through the current prompter. The state of a command is asked of the owner's
 * frame, or of the owner itself when it has no frame.
 */
#include "ui/Menu.h"

#include "MenuState.h"
#include "ui/FrameWnd.h"
#include "ui/Message.h"
#include "ui/Prompter.h"
#include "ui/Resources.h"

namespace ui {

CommandState PopupItemState(Wnd* owner, unsigned id) {
    FrameWnd* frame = owner ? owner->GetParentFrame() : nullptr;
    CmdUI c(id);
    bool ruled = frame ? frame->RouteUpdate(c) : owner && owner->RouteUpdate(c);
    // When nothing rules the command, it stays enabled only under a frame whose m_bAutoMenuEnable
    // is off; without a frame it is disabled.
    if (!ruled)
        c.enabled = frame && !frame->m_bAutoMenuEnable;
    return {c.enabled, c.checked, c.text};
}

CommandState MenuItemState(const Menu& menu, Wnd* owner, unsigned id) {
    return menu.UsesUpdateRules() ? PopupItemState(owner, id) : CommandState{true, false, std::nullopt};
}

bool Menu::LoadMenu(unsigned id) {
    const MenuTemplate* t = FindMenu(id);
    if (!t)
        return false;
    entries = *t;
    return true;
}

bool Menu::CreatePopupMenu() {
    entries.clear();
    return true;
}

bool Menu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    if (flags & MF_SEPARATOR)
        entries.emplace_back();
    else
        entries.emplace_back(text, id);
    return true;
}

Menu Menu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount() || !entries[std::size_t(position)].IsPopup())
        return Menu();
    Menu sub(entries[std::size_t(position)].items);
    // The copy keeps the parent's choice about update rules, so its items are ruled the same way.
    sub.ruled = ruled;
    return sub;
}

unsigned Menu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount() || entries[std::size_t(position)].IsPopup())
        return unsigned(-1);
    return entries[std::size_t(position)].id;
}

std::string Menu::GetMenuString(int position) const {
    if (position < 0 || position >= GetMenuItemCount())
        return {};
    return entries[std::size_t(position)].text;
}

unsigned Menu::TrackPopupMenu(unsigned flags, int x, int y, Wnd* owner) const {
    unsigned id = GetPrompter().TrackPopupMenu(*this, Point(x, y), owner);
    // TPM_RETURNCMD leaves the command to the caller; otherwise the owner gets it as WM_COMMAND
    // before this returns.
    if (id && !(flags & TPM_RETURNCMD) && owner)
        SendMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0));
    return id;
}

} // namespace ui
