#pragma once

namespace ui {
struct ResourceModule;
}

// Resource ids of the update tip dialog.
inline constexpr unsigned IDD_UPDATE_TIP = 9000;
inline constexpr int IDC_UPDATE_NOTES = 9001;
inline constexpr int IDC_INSTALL_NOW = 9003;
inline constexpr int IDC_IGNORE_UPDATE = 9004;
inline constexpr int IDC_INSTALL_LATER = 9005;

// Patchwatch's resource module: dialog 9000, the update tip.
const ui::ResourceModule& PatchwatchResources();
