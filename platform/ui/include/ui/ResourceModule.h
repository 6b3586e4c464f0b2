#pragma once

#include <ui/DialogTemplate.h>
#include <ui/KeyTable.h>
#include <ui/MenuTemplate.h>
#include <ui/ToolBarTemplate.h>

#include <map>
#include <string>

namespace ui {

// A cursor resource: a picture (Qt resource path) and its hot spot.
struct CursorResource {
    std::string image;
    int hotX = 0;
    int hotY = 0;
};

// The resources of one program or extension module, by id: what a resource script holds. A deliverable
// fills one in its resources/<deliverable>/ library and registers it (ui::AddResourceModule) at start-up.
struct ResourceModule {
    std::string name;
    std::map<unsigned, std::string> strings; // a command's prompt may carry "\n" and its tool tip
    std::map<unsigned, MenuTemplate> menus;
    std::map<unsigned, ToolBarTemplate> toolBars;
    std::map<unsigned, KeyTable> keyTables;
    std::map<unsigned, DialogTemplate> dialogs;
    std::map<unsigned, std::string> bitmaps; // Qt resource paths
    std::map<unsigned, std::string> icons;
    std::map<unsigned, CursorResource> cursors;
};

} // namespace ui
