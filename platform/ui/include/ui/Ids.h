#pragma once

// Standard command ids, dialog results, message-box flags and control notification codes of the framework.
namespace ui {

// Dialog and message-box results (also the ids of the standard buttons).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDC_STATIC = -1;

// Message-box button sets and icons (combine one of each).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xf;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Standard commands.
constexpr unsigned ID_SEPARATOR = 0;
constexpr unsigned ID_FILE_NEW = 0xE100;          // 57600
constexpr unsigned ID_FILE_OPEN = 0xE101;         // 57601
constexpr unsigned ID_FILE_CLOSE = 0xE102;        // 57602
constexpr unsigned ID_FILE_SAVE = 0xE103;         // 57603
constexpr unsigned ID_FILE_SAVE_AS = 0xE104;      // 57604
constexpr unsigned ID_FILE_PAGE_SETUP = 0xE105;   // 57605
constexpr unsigned ID_FILE_PRINT_SETUP = 0xE106;  // 57606
constexpr unsigned ID_FILE_PRINT = 0xE107;        // 57607
constexpr unsigned ID_FILE_PRINT_DIRECT = 0xE108; // 57608
constexpr unsigned ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110; // 57616, up to 0xE11F
constexpr unsigned ID_EDIT_CLEAR = 0xE120;
constexpr unsigned ID_EDIT_COPY = 0xE122;  // 57634
constexpr unsigned ID_EDIT_CUT = 0xE123;   // 57635
constexpr unsigned ID_EDIT_PASTE = 0xE125; // 57637
constexpr unsigned ID_EDIT_SELECT_ALL = 0xE12A;
constexpr unsigned ID_EDIT_UNDO = 0xE12B;       // 57643
constexpr unsigned ID_EDIT_REDO = 0xE12C;       // 57644
constexpr unsigned ID_APP_ABOUT = 0xE140;       // 57664
constexpr unsigned ID_APP_EXIT = 0xE141;        // 57665
constexpr unsigned ID_NEXT_PANE = 0xE150;       // 57680
constexpr unsigned ID_PREV_PANE = 0xE151;       // 57681
constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;    // 59392, also the standard tool bar's id
constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801; // 59393, also the standard status bar's id
constexpr unsigned AFX_IDW_TOOLBAR = 0xE800;
constexpr unsigned AFX_IDW_STATUS_BAR = 0xE801;
constexpr unsigned AFX_IDW_PANE_FIRST = 0xE900; // the frame's client view
constexpr unsigned ID_INDICATOR_CAPS = 0xE701;  // 59137
constexpr unsigned ID_INDICATOR_NUM = 0xE702;
constexpr unsigned ID_INDICATOR_SCRL = 0xE703;
constexpr unsigned AFX_IDS_APP_TITLE = 0xE000;   // 57344, the application name
constexpr unsigned AFX_IDS_IDLEMESSAGE = 0xE001; // 57345, the status bar's idle text
constexpr unsigned AFX_IDS_UNTITLED = 0xF000;    // 61440, the title of a new document

// Control notification codes (the high word of WM_COMMAND's wParam).
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned CBN_SELCHANGE = 1;
constexpr unsigned CBN_DBLCLK = 2;
constexpr unsigned CBN_EDITCHANGE = 5;
constexpr unsigned CBN_SELENDOK = 9;
constexpr unsigned CBN_SELENDCANCEL = 10;

} // namespace ui
