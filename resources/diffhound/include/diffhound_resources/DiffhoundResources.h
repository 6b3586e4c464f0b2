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
// The results of the last run: the totals line and the list of cases (group, case, outcome).
constexpr int IDC_STATIC_TOTALS = 1002;
constexpr int IDC_LIST_RESULTS = 1003;
// The run's progress: the case being worked on, the bar of cases done, and Cancel.
constexpr int IDC_STATIC_PROGRESS = 1004;
constexpr int IDC_PROGRESS_RUN = 1005;
constexpr int IDC_BUTTON_CANCEL = 1006;
// The read-only window of a case summary and its text.
constexpr unsigned IDD_CASE_SUMMARY = 103;
constexpr int IDC_EDIT_SUMMARY = 1000;
// The system-menu command of the about box.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Diffhound's resource module: the main dialog, the about box, the strings and the program icon.
const ui::ResourceModule& DiffhoundResources();
