#pragma once

namespace ui {
struct ResourceModule;
}

namespace shellpane {

// Control ids of the accounting dialog.
constexpr int IDC_SESSION = 3101;
constexpr int IDC_RESULTS = 3102;
constexpr int IDC_CURRENT = 3103;
constexpr int IDC_STATE = 3104;

// Shellpane's own resources (the accounting dialog's template), added to the resource chain on first use.
const ui::ResourceModule& ShellpaneResources();

} // namespace shellpane
