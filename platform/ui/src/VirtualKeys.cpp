/*
 * Translates between Qt keys and virtual key codes in both directions. Letters, digits and
 * function keys are computed; the other keys go through one table, searched from the top. A key
 * without a match gives 0 one way and Key_unknown the other.
 */
#include "ui/VirtualKeys.h"

#include <Qt>

#include <array>
#include <utility>

namespace ui {

namespace {

// Several Qt keys share a virtual key, and the way back takes the first row that fits: VK_RETURN
// gives Key_Return, not Key_Enter, and VK_TAB gives Key_Tab, not Key_Backtab. Keep the preferred
// key above its doubles, and the array size equal to the number of rows.
constexpr std::array<std::pair<int, unsigned>, 30> kKeys{{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Menu, 0x5D},
}};

} // namespace

unsigned VirtualKeyFromQt(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return unsigned(key); // same codes as ASCII upper case and digits
    // Function keys are numbered without gaps on both sides, so F5, four past F1, becomes VK_F1 +
    // 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    for (auto [qt, vk] : kKeys) {
        if (qt == key)
            return vk;
    }
    return 0;
}

int QtKeyFromVirtualKey(unsigned vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return int(vk);
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return Qt::Key_F1 + int(vk - VK_F1);
    for (auto [qt, v] : kKeys) {
        if (v == vk)
            return qt;
    }
    return Qt::Key_unknown;
}

} // namespace ui
