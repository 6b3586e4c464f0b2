#pragma once

// The one entry of libpatchwatch-ui.so, the module that holds the update tip dialog and its resources,
// so that the update checker itself needs no windowing. The checker loads the module by this name when it
// shows the tip, and finds the entry under kUpdateTipEntry.
inline constexpr const char* kUpdateTipModule = "libpatchwatch-ui.so." PATCHWATCH_SOVERSION;
inline constexpr const char* kUpdateTipEntry = "PatchwatchRunUpdateTip";

// Shows the tip dialog with `notes` until one of its buttons, Esc or the close box ends it. 1 when a
// button ended it, with its choice in `dealCode`; 0 otherwise.
using RunUpdateTipFunction = int (*)(const char* notes, int* dealCode);
