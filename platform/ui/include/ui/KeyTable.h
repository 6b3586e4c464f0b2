#pragma once

#include <vector>

namespace ui {

// Key-table entry flags.
constexpr unsigned FVIRTKEY = 0x01;
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;

// One key binding: modifier flags, a virtual-key code (VK_* or 'A'..'Z', '0'..'9') and the command it sends.
struct Accel {
    unsigned flags = FVIRTKEY;
    unsigned key = 0;
    unsigned cmd = 0;
};

// A key table resource (accelerators), searched in order.
using KeyTable = std::vector<Accel>;

} // namespace ui
