#pragma once

// Resource and command identifiers of Iconwright, shared by its shell, its canvas and its resources.
namespace iconwright {

// Resources.
inline constexpr unsigned IDR_MAINFRAME = 128;     // menu, key table, icon, title string, main tool bar
inline constexpr unsigned IDR_OBJECTBAR = 130;     // tool bar "Select drawing Object"
inline constexpr unsigned IDR_AUXBAR = 132;        // tool bar "auxiliary editing"
inline constexpr unsigned IDW_SYMBOLBAR = 134;     // the symbol bar's control id
inline constexpr unsigned IDR_PARABAR = 135;       // tool bar "Select drawing parameter"
inline constexpr unsigned IDB_ANIMATEICON = 137;   // four 16 x 16 icon frames, black transparent
inline constexpr unsigned IDC_CROSSHAIR = 139;     // cursor over a vertex or glue point
inline constexpr unsigned IDC_DRAGDROP = 1007;     // cursor while dragging over a drop place
inline constexpr unsigned IDC_DRAGNODROP = 1008;   // cursor while dragging elsewhere
inline constexpr unsigned IDC_FOLDERBUTTON = 1009; // cursor over a catalogue folder button
inline constexpr unsigned IDC_ROTATE = 1010;       // cursor over the rotation handle
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_SYMBOL_PROPERTY = 131; // "property of device symbol"
// Controls of the symbol property dialog.
inline constexpr unsigned IDC_SYMBOL_TYPE = 1000;      // type box, an editable drop-down combo box
inline constexpr unsigned IDC_SYMBOL_NAME_EDIT = 1001; // name, at most 20 characters
inline constexpr unsigned IDC_ORIGIN_WIDTH = 1002;     // original width, 200 to 1000
inline constexpr unsigned IDC_ORIGIN_HEIGHT = 1003;    // original height, 200 to 1000
inline constexpr unsigned IDC_SYMBOL_ID = 1004;        // identifier, shown only
inline constexpr unsigned IDS_APP_NAME = 57344;        // "Iconwright", caption of message boxes
inline constexpr unsigned IDD_EXPORT_SIZE = 150;       // "export picture": the size of a PNG
inline constexpr unsigned IDC_EXPORT_SIZE = 1020;      // its size in pixels, 16 to 4096

// Commands owned by the main frame.
inline constexpr unsigned ID_SYMBOL_CLOSE = 32774;
inline constexpr unsigned ID_SYMBOL_NEW = 32775;
inline constexpr unsigned ID_SYMBOL_SAVE = 32776;
inline constexpr unsigned ID_SYMBOL_EDIT = 32777;
inline constexpr unsigned ID_SYMBOL_PROPERTY = 32778;
inline constexpr unsigned ID_SYMBOL_DELETE = 32779;
inline constexpr unsigned ID_VIEW_MAINBAR = 32781;
inline constexpr unsigned ID_VIEW_SYMBOLBAR = 32782;
inline constexpr unsigned ID_VIEW_PARABAR = 32783;
inline constexpr unsigned ID_VIEW_AUXBAR = 32784;
inline constexpr unsigned ID_VIEW_OBJECTBAR = 32785;
inline constexpr unsigned ID_SYMBOL_EXPORT = 32910;    // File menu: the edited symbol as SVG or PNG
inline constexpr unsigned ID_CATALOGUE_EXPORT = 32911; // catalogue menu: the chosen symbol as SVG or PNG
inline constexpr unsigned ID_LIBRARY_OPEN = 32912;
inline constexpr unsigned ID_LIBRARY_NEW = 32913;
inline constexpr unsigned ID_COPY_PICTURE = 32914; // Ctrl+Shift+C: the edited symbol to the clipboard

// Commands of the edit view.
inline constexpr unsigned ID_EDIT_DELETE = 32786;
inline constexpr unsigned ID_ALIGN_FIRST = 32787;    // 32787 to 32792: left, right, top, bottom, centres
inline constexpr unsigned ID_SAMESIZE_FIRST = 32793; // 32793 to 32795: height, width, both
inline constexpr unsigned ID_SPACING_FIRST = 32796;  // 32796, 32797: vertical, horizontal
inline constexpr unsigned ID_CENTER_FIRST = 32798;   // 32798, 32799: vertically, horizontally
inline constexpr unsigned ID_EDIT_ROTATE = 32800;
inline constexpr unsigned ID_ORDER_FIRST = 32801; // 32801 to 32804: stacking order
inline constexpr unsigned ID_TOOL_SELECT = 32817;
inline constexpr unsigned ID_TOOL_FIRST_SHAPE = 32818; // 32818 to 32828: shape tools by type code 1 to 11
inline constexpr unsigned ID_TOOL_LAST_SHAPE = 32828;
inline constexpr unsigned ID_VIEW_GRID = 32830;
inline constexpr unsigned ID_EDIT_PASTE_HERE = 32831;
inline constexpr unsigned IDC_SYMBOL_NAME = 32832;  // the view's name box
inline constexpr unsigned IDC_STATE_SELECT = 32833; // the state selection box on the main tool bar
inline constexpr unsigned ID_SELECT_ALL = 32834;
inline constexpr unsigned ID_SELECT_REVERSE = 32835;
inline constexpr unsigned ID_OBJECT_PROPERTY = 32836;
inline constexpr unsigned IDC_LINE_COLOR = 32837;
inline constexpr unsigned IDC_FILL_COLOR = 32838;
inline constexpr unsigned IDC_BACK_COLOR = 32839;
inline constexpr unsigned IDC_LINE_WIDTH = 32840;
inline constexpr unsigned IDC_LINE_STYLE = 32841;
inline constexpr unsigned ID_VIEW_REFRESH = 32842;
inline constexpr unsigned ID_TEXT_FONT = 32843;
inline constexpr unsigned ID_TOOL_GLUEPOINT = 32844;
inline constexpr unsigned ID_DELETE_GLUEPOINT = 32845;
inline constexpr unsigned ID_BOUND_ADAPT = 32846;
// Zoom of the edit view: a step in, a step out, back to 100 %.
inline constexpr unsigned ID_VIEW_ZOOM_IN = 32847;
inline constexpr unsigned ID_VIEW_ZOOM_OUT = 32848;
inline constexpr unsigned ID_VIEW_ZOOM_RESET = 32849;

// Timer of the animated icon.
inline constexpr unsigned kAnimateTimerId = 99;
inline constexpr unsigned kAnimateTimerMs = 100;

} // namespace iconwright
