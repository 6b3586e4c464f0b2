#pragma once

namespace ui {
struct ResourceModule;
}

// Termbench's resource module: menu, key table, tool bar, strings and icon. The program adds it to the
// resource chain at start-up.
const ui::ResourceModule& TermbenchResources();
