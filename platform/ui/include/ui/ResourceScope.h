#pragma once

namespace ui {

struct ResourceModule;

// Makes a module the current resource module for the scope and restores the caller's on exit.
class ResourceScope {
public:
    explicit ResourceScope(const ResourceModule& module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    const ResourceModule* previous;
};

} // namespace ui
