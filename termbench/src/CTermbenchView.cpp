/*
 * Key messages are inspected before the base view translates them, to trace them and to follow
 * Ctrl and Alt in two flags. Everything goes on to the base class except an Alt+Space that
 * onSysKeyDown claims.
 */
#include "CTermbenchView.h"

#include <ui/Trace.h>
#include <ui/VirtualKeys.h>

bool CTermbenchView::PreTranslateMessage(ui::Msg& msg) {
    unsigned vk = unsigned(msg.wParam);
    switch (msg.message) {
    case ui::WM_SYSKEYDOWN:
        if (onSysKeyDown(vk))
            return true;
        break;
    case ui::WM_KEYDOWN:
        onKeyDown(vk);
        break;
    case ui::WM_KEYUP:
        onKeyUp(vk);
        break;
    default:
        break;
    }
    return ui::View::PreTranslateMessage(msg);
}

// True swallows the key. Only Alt+Space clears the Alt flag; releasing Alt leaves it set.
bool CTermbenchView::onSysKeyDown(unsigned vk) {
    TRACE("WM_SYSKEYDOWN %d\n ", int(vk));
    if (vk == ui::VK_MENU)
        m_bAltDown = true;
    // Alt down, Space, Space: the first Space is swallowed and clears the flag, the second finds
    // it cleared and passes on.
    if (m_bAltDown && vk == ui::VK_SPACE) {
        m_bAltDown = false;
        TRACE("atl space down!\n");
        return true;
    }
    return false;
}

// Only records and traces; Ctrl+Space still reaches normal handling.
void CTermbenchView::onKeyDown(unsigned vk) {
    TRACE("KEYDOWN %d \n ", int(vk));
    if (vk == ui::VK_CONTROL) {
        m_bCtrlDown = true;
        TRACE("ctrl down!\n");
    } else if (vk == ui::VK_SPACE && m_bCtrlDown) {
        TRACE("ctrl space down!\n");
    }
}

void CTermbenchView::onKeyUp(unsigned vk) {
    if (vk == ui::VK_CONTROL) {
        m_bCtrlDown = false;
        TRACE("ctrl up!\n");
    } else if (vk == ui::VK_SPACE && m_bCtrlDown) {
        TRACE("ctrl space up!\n");
    }
}
