#pragma once

namespace ui {

struct ResourceModule;

// Keeps a shared library's resource module in the process's chain for the object's life: a library that
// plugs into the host's framework holds one as a static object, so its module is added on load and
// removed on unload.
class ExtensionModule {
public:
    explicit ExtensionModule(const ResourceModule& module);
    ~ExtensionModule();
    ExtensionModule(const ExtensionModule&) = delete;
    ExtensionModule& operator=(const ExtensionModule&) = delete;

    const ResourceModule& Module() const { return module; }

private:
    const ResourceModule& module;
};

} // namespace ui
