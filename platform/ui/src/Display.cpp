/*
 * Decides from the environment whether a window can be opened: one of three variables, set and not
 * empty, is enough, and no connection to a display is tried here.
 */
#include "ui/Display.h"

#include <cstdlib>
#include <ostream>

namespace ui {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool HasDisplay() {
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

bool RequireDisplay(const std::string& program, const std::string& withoutDisplay, std::ostream& err) {
    if (HasDisplay())
        return true;
    err << program << ": needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; " << withoutDisplay
        << '\n';
    return false;
}

} // namespace ui
