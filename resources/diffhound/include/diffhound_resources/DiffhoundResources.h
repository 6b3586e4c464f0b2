#pragma once

namespace ui {
struct ResourceModule;
}

// Resource ids of Diffhound.
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDS_ABOUTBOX = 101;
constexpr unsigned IDD_DIFFHOUND_DIALOG = 102;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr int IDC_COMBO_CATALOGUE = 1000;
constexpr int IDC_BUTTON_BROWSE = 1001;
// The system-menu command of the about box.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Diffhound's resource module: the main dialog, the about box, the strings and the program icon.
const ui::ResourceModule& DiffhoundResources();
