/*
 * Resources are looked up by id in a chain of modules, the current one first and then the others
 * in the order they were added, and the first hit wins. The chain holds pointers only, so a module
 * must outlive its stay there; ExtensionModule ties that stay to its own lifetime, and
 * ResourceScope makes a module current for a block. The Find functions return pointers into module
 * data, null when the id is unknown, while the Load functions fall back to an empty or default
 * value.
 */
#include "ui/Resources.h"

#include "Convert.h"
#include "ui/ExtensionModule.h"
#include "ui/ResourceScope.h"

#include <QPixmap>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The current module need not be in the list: SetResourceModule accepts one that was not added, or
// null for none.
struct Chain {
    std::vector<const ResourceModule*> modules;
    const ResourceModule* current = nullptr;
};

// Never destroyed: extension modules may leave the chain from static destructors at any time.
Chain& chain() {
    static Chain* c = new Chain;
    return *c;
}

// Current module first, then the rest in the order added.
template <class Find> auto search(Find find) -> decltype(find(std::declval<const ResourceModule&>())) {
    Chain& c = chain();
    if (c.current) {
        if (auto found = find(*c.current))
            return found;
    }
    for (const ResourceModule* m : c.modules) {
        if (m == c.current)
            continue;
        if (auto found = find(*m))
            return found;
    }
    // The return type is taken from find, which gives a pointer in the calls here, so this is
    // null.
    return {};
}

template <class Map> auto findIn(const Map& map, unsigned id) -> const typename Map::mapped_type* {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void AddResourceModule(const ResourceModule& module) {
    Chain& c = chain();
    // Adding a module again changes nothing: it keeps its first place in the order, and one
    // RemoveResourceModule takes it out however often it was added.
    if (std::find(c.modules.begin(), c.modules.end(), &module) != c.modules.end())
        return;
    c.modules.push_back(&module);
    // The first module added becomes current, unless one was set before.
    if (!c.current)
        c.current = &module;
}

void RemoveResourceModule(const ResourceModule& module) {
    Chain& c = chain();
    std::erase(c.modules, &module);
    // Without this a removed module would still be searched first; the oldest one left takes over.
    if (c.current == &module)
        c.current = c.modules.empty() ? nullptr : c.modules.front();
}

const ResourceModule* GetResourceModule() {
    return chain().current;
}

const ResourceModule* SetResourceModule(const ResourceModule* module) {
    const ResourceModule* old = chain().current;
    chain().current = module;
    return old;
}

std::string LoadString(unsigned id, bool* found) {
    const std::string* s = search([id](const ResourceModule& m) { return findIn(m.strings, id); });
    // Tells a string that is present but empty from one that is missing.
    if (found)
        *found = s != nullptr;
    return s ? *s : std::string();
}

const MenuTemplate* FindMenu(unsigned id) {
    return search([id](const ResourceModule& m) { return findIn(m.menus, id); });
}

const ToolBarTemplate* FindToolBar(unsigned id) {
    return search([id](const ResourceModule& m) { return findIn(m.toolBars, id); });
}

const KeyTable* FindKeyTable(unsigned id) {
    return search([id](const ResourceModule& m) { return findIn(m.keyTables, id); });
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
    return search([id](const ResourceModule& m) { return findIn(m.dialogs, id); });
}

QImage LoadBitmap(unsigned id) {
    const std::string* path = search([id](const ResourceModule& m) { return findIn(m.bitmaps, id); });
    return path ? QImage(toQString(*path)) : QImage();
}

QIcon LoadIcon(unsigned id) {
    const std::string* path = search([id](const ResourceModule& m) { return findIn(m.icons, id); });
    return path ? QIcon(toQString(*path)) : QIcon();
}

QCursor LoadCursor(unsigned id) {
    const CursorResource* c = search([id](const ResourceModule& m) { return findIn(m.cursors, id); });
    if (!c)
        return QCursor(Qt::ArrowCursor);
    // A picture that cannot be loaded gives the arrow, the same as an unknown id.
    QPixmap picture(toQString(c->image));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, c->hotX, c->hotY);
}

QCursor LoadStandardCursor(StandardCursor kind) {
    switch (kind) {
    case StandardCursor::Cross:
        return QCursor(Qt::CrossCursor);
    case StandardCursor::SizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case StandardCursor::SizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case StandardCursor::SizeNS:
        return QCursor(Qt::SizeVerCursor);
    case StandardCursor::SizeWE:
        return QCursor(Qt::SizeHorCursor);
    case StandardCursor::SizeAll:
        return QCursor(Qt::SizeAllCursor);
    case StandardCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case StandardCursor::IBeam:
        return QCursor(Qt::IBeamCursor);
    case StandardCursor::Hand:
        return QCursor(Qt::PointingHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// SetResourceModule returns the module it replaces, which the destructor puts back; nested scopes
// must therefore end in reverse order.
ResourceScope::ResourceScope(const ResourceModule& module) : previous(SetResourceModule(&module)) {}

ResourceScope::~ResourceScope() {
    SetResourceModule(previous);
}

ExtensionModule::ExtensionModule(const ResourceModule& m) : module(m) {
    AddResourceModule(module);
}

ExtensionModule::~ExtensionModule() {
    RemoveResourceModule(module);
}

} // namespace ui
