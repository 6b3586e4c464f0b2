#pragma once

namespace ui {
struct ResourceModule;
}

// Iconwright's resource module: strings, menu 128, tool bars 128, 130, 132 and 135, key table 128, the
// About dialog 100, the animated icon 137 and the cursors. Register it once with ui::AddResourceModule.
const ui::ResourceModule& IconwrightResources();
