#pragma once

#include <ui/ResourceModule.h>

#include <QCursor>
#include <QIcon>
#include <QImage>

#include <string>

// The process's resource modules. Lookups search the current module first, then every added module in
// the order added (the program's own module first), as the window system's resource chain does.
namespace ui {

// Adds a module to the chain; the first one added becomes current. Adding it again does nothing.
void AddResourceModule(const ResourceModule& module);
// Takes a module out of the chain (an extension module on unload); a current one falls back to the first.
void RemoveResourceModule(const ResourceModule& module);
// The current module; null when none was added.
const ResourceModule* GetResourceModule();
// Makes `module` current and returns the previous one. Prefer ResourceScope.
const ResourceModule* SetResourceModule(const ResourceModule* module);

// String `id`; empty (and *found false) when no module has it.
std::string LoadString(unsigned id, bool* found = nullptr);
// The resource tables; null when no module has the id.
const MenuTemplate* FindMenu(unsigned id);
const ToolBarTemplate* FindToolBar(unsigned id);
const KeyTable* FindKeyTable(unsigned id);
const DialogTemplate* FindDialogTemplate(unsigned id);
// Pictures; a null image/icon and the arrow cursor when missing or unreadable.
QImage LoadBitmap(unsigned id);
QIcon LoadIcon(unsigned id);
QCursor LoadCursor(unsigned id);

// Standard cursors.
enum class StandardCursor { Arrow, Cross, SizeNWSE, SizeNESW, SizeNS, SizeWE, SizeAll, Wait, IBeam, Hand };
QCursor LoadStandardCursor(StandardCursor kind);

} // namespace ui
