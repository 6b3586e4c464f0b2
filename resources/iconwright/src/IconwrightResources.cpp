/*
 * Describes Iconwright's user interface as plain data and hands it out as one ui::ResourceModule.
 * Small builder functions each return one table or template, Build files them in the module under
 * their ids, and IconwrightResources keeps the result in a static. The parts meet only through
 * command ids: a menu line, a key, a tool bar button and a prompt belong together because they
 * carry the same number. A command that gets a new id has to change in each table that names it.
 * Pictures are held here as Qt resource paths, not as loaded images.
 */
#include "iconwright_resources/IconwrightResources.h"

#include <ui/Ids.h>
#include <ui/ResourceModule.h>
#include <ui/VirtualKeys.h>

#include "iconwright_resources/IconwrightIds.h"

namespace {

using namespace iconwright;

// A command's text has two parts split by a line break: the prompt before it and the tool tip
// after it. So 32818 has the prompt "draw a line" and a tip that starts with "Line:". The two
// title entries have no break. Tips of the drawing tools must keep the form "name: how to use it",
// because the tests look for a colon and a space in each. The map holds one text per id, so if an
// id is listed twice only one of its texts survives.
std::map<unsigned, std::string> Strings() {
    return {
        {IDR_MAINFRAME, "Iconwrightor"},
        {IDS_APP_NAME, "Iconwright"},
        {ID_SYMBOL_NEW, "create a new device symbol\nNew symbol"},
        {ID_SYMBOL_CLOSE, "close the device symbol\nClose symbol"},
        {ID_SYMBOL_SAVE, "save the device symbol\nSave symbol"},
        {IDC_STATE_SELECT, "State Selection\nState Selection"},
        {ui::ID_EDIT_CUT, "cut the selected objects\nCut"},
        {ui::ID_EDIT_COPY, "copy the selected objects\nCopy"},
        {ui::ID_EDIT_PASTE, "paste the copied objects\nPaste"},
        {ui::ID_EDIT_UNDO, "undo the last edit\nUndo"},
        {ui::ID_EDIT_REDO, "redo the edit undone last\nRedo"},
        {ID_VIEW_GRID, "show or hide the grid\nGrid"},
        {ID_VIEW_SYMBOLBAR, "show or hide the symbol manager\nSymbol Manager"},
        {ID_TOOL_GLUEPOINT,
         "place and move glue points\nGlue points: drag one to move it; Ctrl+click to add one"},
        {ui::ID_APP_ABOUT, "show the program's version\nAbout"},
        {ID_BOUND_ADAPT, "fit the canvas to the drawing\nFit canvas"},
        {ID_VIEW_ZOOM_IN, "enlarge the canvas a step\nZoom in"},
        {ID_VIEW_ZOOM_OUT, "reduce the canvas a step\nZoom out"},
        {ID_VIEW_ZOOM_RESET, "show the canvas at 100 %\nActual size"},
        {ID_TOOL_SELECT, "select and edit objects\nSelect: click an object, Shift+click to add one; drag to "
                         "move; drag on empty canvas to pick a box"},
        {32818, "draw a line\nLine: press at one end and drag to the other"},
        {32819, "draw a polyline\nPolyline: click each point; right-click or double-click to finish"},
        {32820, "draw a rectangle\nRectangle: drag from one corner to the opposite one"},
        {32821, "draw a filled rectangle\nFilled rectangle: drag from one corner to the opposite one"},
        {32822, "draw an ellipse\nEllipse: drag the box the ellipse fills"},
        {32823, "draw a filled ellipse\nFilled ellipse: drag the box the ellipse fills"},
        {32824, "draw an arc\nArc: drag the box of its ellipse"},
        {32825, "draw a polygon\nPolygon: click each corner; right-click or double-click to finish"},
        {32826,
         "draw a filled polygon\nFilled polygon: click each corner; right-click or double-click to finish"},
        {32827, "place a text\nText: drag a box, then type the text"},
        {32828, "place an image\nImage: drag a box, then choose the picture"},
        {ID_EDIT_DELETE, "delete the selected objects\nDelete"},
        {32787, "align left edges\nAlign left"},
        {32788, "align right edges\nAlign right"},
        {32789, "align top edges\nAlign top"},
        {32790, "align bottom edges\nAlign bottom"},
        {32791, "align horizontal centre lines\nAlign centres horizontally"},
        {32792, "align vertical centre lines\nAlign centres vertically"},
        {32793, "make the same height\nSame height"},
        {32794, "make the same width\nSame width"},
        {32795, "make the same size\nSame size"},
        {32796, "space evenly from top to bottom\nSpace vertically"},
        {32797, "space evenly from left to right\nSpace horizontally"},
        {32798, "centre vertically in the symbol\nCentre vertically"},
        {32799, "centre horizontally in the symbol\nCentre horizontally"},
        {ID_EDIT_ROTATE, "rotate the selected object\nRotate"},
        {32801, "bring to front\nBring to front"},
        {32802, "send to back\nSend to back"},
        {32803, "bring forward\nBring forward"},
        {32804, "send backward\nSend backward"},
        {IDC_LINE_COLOR, "line colour\nLine colour"},
        {IDC_FILL_COLOR, "fill colour\nFill colour"},
        {IDC_BACK_COLOR, "canvas background colour\nBackground colour"},
        {IDC_LINE_WIDTH, "line width\nLine width"},
        {IDC_LINE_STYLE, "line style\nLine style"},
        {ID_SYMBOL_EXPORT, "write the symbol as an SVG or PNG picture\nExport"},
        {ID_LIBRARY_OPEN, "open the symbol library in another folder\nOpen library"},
        {ID_LIBRARY_NEW, "start an empty symbol library in a folder\nNew library"},
        {ID_COPY_PICTURE, "copy the symbol as a picture\nCopy as picture"},
    };
}

// An item pairs its text with the command id it sends. In the text, & marks the letter that picks
// the item from the keyboard, and a tab starts the key column. The empty entries divide a popup
// into groups.
ui::MenuTemplate MainMenu() {
    return {
        {"File (&F)",
         {{"New\tCtrl+N(&N)", ID_SYMBOL_NEW},
          {"Close...\tCtrl+C(&C)", ID_SYMBOL_CLOSE},
          {"Save\tCtrl+S(&S)", ID_SYMBOL_SAVE},
          {"Export...", ID_SYMBOL_EXPORT},
          {"Open library...", ID_LIBRARY_OPEN},
          {"New library...", ID_LIBRARY_NEW},
          {},
          {"Exit(&X)", ui::ID_APP_EXIT}}},
        {"Edit(&E)",
         {{"Undo\tCtrl+Z(&U)", ui::ID_EDIT_UNDO},
          {"Redo\tCtrl+Y(&R)", ui::ID_EDIT_REDO},
          {},
          {"Cut\tCtrl+X(&T)", ui::ID_EDIT_CUT},
          {"Copy\tCtrl+C(&C)", ui::ID_EDIT_COPY},
          {"Paste\tCtrl+V(&P)", ui::ID_EDIT_PASTE}}},
        {"Help(&H)", {{"About Iconwright(&A)...", ui::ID_APP_ABOUT}}},
    };
}

// FVIRTKEY makes the second value a virtual key code. For letters and digits that code equals the
// upper-case character, hence 'N' and not 'n'.
ui::KeyTable MainKeys() {
    constexpr unsigned kCtrl = ui::FVIRTKEY | ui::FCONTROL;
    constexpr unsigned kShift = ui::FVIRTKEY | ui::FSHIFT;
    // Zoom in has two entries because the plus of the numeric keypad (VK_ADD) and that of the main
    // keys (VK_OEM_PLUS) have different codes. Undo and redo on Z differ only in the FSHIFT bit,
    // as do the two copy commands on C; without that bit two commands would claim one key.
    return {
        {kCtrl, 'N', ID_SYMBOL_NEW},
        {kCtrl, 'O', ui::ID_FILE_OPEN},
        {kCtrl, 'S', ID_SYMBOL_SAVE},
        {kCtrl, 'P', ui::ID_FILE_PRINT},
        {kCtrl, 'Z', ui::ID_EDIT_UNDO},
        {ui::FVIRTKEY | ui::FALT, ui::VK_BACK, ui::ID_EDIT_UNDO},
        {kCtrl, 'X', ui::ID_EDIT_CUT},
        {kShift, ui::VK_DELETE, ui::ID_EDIT_CUT},
        {kCtrl, 'C', ui::ID_EDIT_COPY},
        {kCtrl, ui::VK_INSERT, ui::ID_EDIT_COPY},
        {kCtrl, 'V', ui::ID_EDIT_PASTE},
        {kShift, ui::VK_INSERT, ui::ID_EDIT_PASTE},
        {ui::FVIRTKEY, ui::VK_F6, ui::ID_NEXT_PANE},
        {kShift, ui::VK_F6, ui::ID_PREV_PANE},
        {kCtrl, 'Y', ui::ID_EDIT_REDO},
        {kCtrl | ui::FSHIFT, 'Z', ui::ID_EDIT_REDO},
        {kCtrl, ui::VK_ADD, ID_VIEW_ZOOM_IN},
        {kCtrl, ui::VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
        {kCtrl, ui::VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
        {kCtrl, '0', ID_VIEW_ZOOM_RESET},
        {kCtrl | ui::FSHIFT, 'C', ID_COPY_PICTURE},
    };
}

// Lists the ids from first to last with both ends included: Range(5, 7) gives 5, 6, 7, and a first
// above last gives an empty list. last must stay below the largest unsigned value, or id <= last
// would hold forever.
std::vector<unsigned> Range(unsigned first, unsigned last) {
    std::vector<unsigned> ids;
    for (unsigned id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

ui::DialogTemplate AboutBox() {
    ui::DialogTemplate about;
    about.caption = "About Iconwright";
    about.cx = 200;
    about.cy = 56;
    // The version text stays first and the OK button last, because the test reads them by
    // position. The numbers after a text are x, y, width and height: the button starts at 146 and
    // is 44 wide, so it ends at 190 and leaves 10 of the 200 free.
    about.items = {
        {ui::ControlKind::Static, ui::IDC_STATIC, "Iconwright Version 1.0", 12, 12, 130, 8},
        {ui::ControlKind::Static, ui::IDC_STATIC, "Device symbol editor", 12, 24, 130, 8},
        {ui::ControlKind::DefPushButton, ui::IDOK, "OK", 146, 10, 44, 14, ui::WS_GROUP},
    };
    return about;
}

// The symbol property dialog: identifier at the top, then name, type, width and height, a rule and the two
// buttons side by side. Controls are listed in tab order: the buttons first, then the fields.
ui::DialogTemplate SymbolPropertyPage() {
    using ui::ControlKind;
    ui::DialogTemplate page;
    page.caption = "property of device symbol";
    page.cx = 186;
    page.cy = 128;
    // Rows are 18 apart, and each field starts 2 above its label, so a new row moves the rule, the
    // buttons and cy down by 18. The combo box is 120 high because that height includes its
    // drop-down list. The ID field is disabled: it shows the identifier but takes no input.
    page.items = {
        {ControlKind::DefPushButton, ui::IDOK, "OK", 34, 106, 50, 14, ui::WS_GROUP},
        {ControlKind::PushButton, ui::IDCANCEL, "Cancel", 102, 106, 50, 14},
        {ControlKind::Static, ui::IDC_STATIC, "Name:", 10, 30, 62, 8},
        {ControlKind::Edit, int(IDC_SYMBOL_NAME_EDIT), "", 76, 28, 100, 12, ui::ES_AUTOHSCROLL},
        {ControlKind::Static, ui::IDC_STATIC, "Type:", 10, 48, 62, 8},
        {ControlKind::ComboBox, int(IDC_SYMBOL_TYPE), "", 76, 46, 100, 120,
         ui::CBS_DROPDOWN | ui::WS_VSCROLL},
        {ControlKind::Static, ui::IDC_STATIC, "Original Width:", 10, 66, 62, 8},
        {ControlKind::Edit, int(IDC_ORIGIN_WIDTH), "", 76, 64, 100, 12, ui::ES_AUTOHSCROLL},
        {ControlKind::Static, ui::IDC_STATIC, "Original Height:", 10, 84, 62, 8},
        {ControlKind::Edit, int(IDC_ORIGIN_HEIGHT), "", 76, 82, 100, 12, ui::ES_AUTOHSCROLL},
        {ControlKind::Static, ui::IDC_STATIC, "ID:", 10, 12, 62, 8},
        {ControlKind::Edit, int(IDC_SYMBOL_ID), "", 76, 10, 100, 12, ui::ES_AUTOHSCROLL | ui::WS_DISABLED},
        {ControlKind::Static, ui::IDC_STATIC, "", 7, 99, 172, 2, ui::SS_ETCHEDHORZ},
    };
    return page;
}

// The size of an exported PNG picture.
ui::DialogTemplate ExportSizeDialog() {
    using ui::ControlKind;
    ui::DialogTemplate dialog;
    dialog.caption = "export picture";
    dialog.cx = 170;
    dialog.cy = 54;
    // The edit box has no digits-only style, so the text read back from it need not be a number.
    // The two buttons are centred: 26 is free to the left of OK and 170 - (94 + 50) = 26 to the
    // right of Cancel.
    dialog.items = {
        {ControlKind::Static, ui::IDC_STATIC, "Size in pixels:", 10, 12, 60, 8},
        {ControlKind::Edit, int(IDC_EXPORT_SIZE), "", 74, 10, 86, 12, ui::ES_AUTOHSCROLL},
        {ControlKind::DefPushButton, ui::IDOK, "OK", 26, 32, 50, 14, ui::WS_GROUP},
        {ControlKind::PushButton, ui::IDCANCEL, "Cancel", 94, 32, 50, 14},
    };
    return dialog;
}

// Each kind of resource has its own map, so IDR_MAINFRAME can name the title string, menu, key
// table, tool bar and icon at once without a clash.
ui::ResourceModule Build() {
    ui::ResourceModule r;
    r.name = "iconwright";
    r.strings = Strings();
    r.menus[IDR_MAINFRAME] = MainMenu();
    r.keyTables[IDR_MAINFRAME] = MainKeys();
    // A 0 in the button list is a separator and has no image in the strip. The 14 other ids take
    // the 16 x 15 images from left to right, so the picture must be 14 * 16 = 224 wide, and a
    // button added or moved here needs the same change in the picture.
    r.toolBars[IDR_MAINFRAME] = {{ID_SYMBOL_NEW, ID_SYMBOL_CLOSE, ID_SYMBOL_SAVE, 0, ui::ID_EDIT_CUT,
                                  ui::ID_EDIT_COPY, ui::ID_EDIT_PASTE, ui::ID_EDIT_UNDO, ui::ID_EDIT_REDO, 0,
                                  ID_VIEW_GRID, ID_VIEW_SYMBOLBAR, IDC_STATE_SELECT, ID_TOOL_GLUEPOINT,
                                  ui::ID_APP_ABOUT, ID_BOUND_ADAPT},
                                 ":/iconwright/toolbar128.xpm",
                                 16,
                                 15};
    // These three bars list their buttons as id ranges, so the ids must stay consecutive and in
    // the order of the images. This one has 12 buttons and thus a picture 192 wide.
    r.toolBars[IDR_OBJECTBAR] = {Range(ID_TOOL_SELECT, ID_TOOL_LAST_SHAPE), ":/iconwright/toolbar130.xpm", 16,
                                 15};
    // Covers delete, the align, size, spacing and centring commands, rotate and the four stacking
    // commands: 19 buttons. A new id above 32804 appears on the bar only if the upper end is
    // raised too.
    r.toolBars[IDR_AUXBAR] = {Range(ID_EDIT_DELETE, 32804), ":/iconwright/toolbar132.xpm", 16, 15};
    r.toolBars[IDR_PARABAR] = {Range(IDC_LINE_COLOR, IDC_LINE_STYLE), ":/iconwright/toolbar135.xpm", 16, 15};
    r.dialogs[IDD_ABOUTBOX] = AboutBox();
    r.dialogs[IDD_SYMBOL_PROPERTY] = SymbolPropertyPage();
    r.dialogs[IDD_EXPORT_SIZE] = ExportSizeDialog();
    r.bitmaps[IDB_ANIMATEICON] = ":/iconwright/bitmap137.xpm";
    r.icons[IDR_MAINFRAME] = ":/iconwright/app128.xpm";
    // The two numbers after each path are the cursor's hot spot, the pixel that counts as the
    // mouse position. They belong to the picture and have to move with it if it is redrawn.
    r.cursors[IDC_CROSSHAIR] = {":/iconwright/cursor139.xpm", 7, 7};
    r.cursors[IDC_DRAGDROP] = {":/iconwright/cursor1007.xpm", 0, 0};
    r.cursors[IDC_DRAGNODROP] = {":/iconwright/cursor1008.xpm", 0, 0};
    r.cursors[IDC_FOLDERBUTTON] = {":/iconwright/cursor1009.xpm", 5, 0};
    r.cursors[IDC_ROTATE] = {":/iconwright/cursor1010.xpm", 7, 7};
    return r;
}

} // namespace

// The module is built on the first call, and later calls return the same object. It lives until
// the program ends, so a reference to it can be kept.
const ui::ResourceModule& IconwrightResources() {
    static const ui::ResourceModule module = Build();
    return module;
}
