#pragma once

#include <ui/View.h>

// Termbench's plain view. It watches Ctrl and Alt before normal key handling and keeps Alt+Space from
// reaching the window's system menu.
class CTermbenchView : public ui::View {
public:
    CTermbenchView() = default;

    // Traces the keys and swallows Alt+Space once per Alt press.
    bool PreTranslateMessage(ui::Msg& msg) override;

    // The key flags: Ctrl held since its key went down; Alt pressed and not yet used by Alt+Space.
    bool IsCtrlDown() const { return m_bCtrlDown; }
    bool IsAltDown() const { return m_bAltDown; }

private:
    bool onSysKeyDown(unsigned vk);
    void onKeyDown(unsigned vk);
    void onKeyUp(unsigned vk);

    bool m_bCtrlDown = false;
    bool m_bAltDown = false;
};
