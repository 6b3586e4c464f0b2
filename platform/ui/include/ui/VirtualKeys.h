#pragma once

// Virtual-key codes of key messages and key tables. Letters and digits are their upper-case ASCII codes.
namespace ui {

constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12; // Alt
constexpr unsigned VK_PAUSE = 0x13;
constexpr unsigned VK_CAPITAL = 0x14;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_PRIOR = 0x21;
constexpr unsigned VK_NEXT = 0x22;
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_INSERT = 0x2D;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_ADD = 0x6B;       // + of the number pad
constexpr unsigned VK_OEM_PLUS = 0xBB;  // the =/+ key
constexpr unsigned VK_OEM_MINUS = 0xBD; // the -/_ key
constexpr unsigned VK_F1 = 0x70;        // VK_F1 + n - 1 is Fn, up to F24
constexpr unsigned VK_F5 = 0x74;
constexpr unsigned VK_F6 = 0x75;
constexpr unsigned VK_NUMLOCK = 0x90;
constexpr unsigned VK_SCROLL = 0x91;

// The virtual-key code of a Qt key (0 when it has none) and back (0 = Qt::Key_unknown).
unsigned VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(unsigned vk);

} // namespace ui
