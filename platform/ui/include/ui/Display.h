#pragma once

#include <iosfwd>
#include <string>

namespace ui {

// True when windows can open: QT_QPA_PLATFORM names a platform (offscreen included), or DISPLAY or
// WAYLAND_DISPLAY is set. A windowed program asks before it creates its QApplication, which would abort.
bool HasDisplay();

// Without a display, writes one line to err, "<program>: needs a display, and neither DISPLAY nor
// WAYLAND_DISPLAY is set; <withoutDisplay>", and returns false; true (writing nothing) with one.
bool RequireDisplay(const std::string& program, const std::string& withoutDisplay, std::ostream& err);

} // namespace ui
