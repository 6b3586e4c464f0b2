/*
 * Builds Diffhound's strings, dialog layouts and icon entry in code on the first call, and returns
 * a reference to that same module from then on. Dialogs are keyed by resource id, and their
 * controls carry the ids through which a dialog's code finds them.
 */
#include "diffhound_resources/DiffhoundResources.h"

#include <ui/Ids.h>
#include <ui/ResourceModule.h>

const ui::ResourceModule& DiffhoundResources() {
    static const ui::ResourceModule module = [] {
        ui::ResourceModule r;
        r.name = "diffhound";
        r.strings = {{IDS_ABOUTBOX, "&About Diffhound..."}, {57344, "Diffhound"}};
        using K = ui::ControlKind;
        // Two buttons can be confused here: IDCANCEL is labelled "Exit", while the one labelled
        // "Cancel" has its own id and starts disabled. As the default button, IDOK also answers
        // the Enter key.
        r.dialogs[IDD_DIFFHOUND_DIALOG] = {
            "Diffhound",
            320,
            200,
            {{K::Static, -1, "Please choose Simulation Test  catalogue:", 20, 24, 200, 10},
             {K::ComboBox, IDC_COMBO_CATALOGUE, "", 20, 40, 228, 80,
              ui::CBS_DROPDOWN | ui::WS_VSCROLL | ui::WS_TABSTOP},
             {K::PushButton, IDC_BUTTON_BROWSE, "browser...", 256, 39, 50, 14},
             {K::Static, IDC_STATIC_TOTALS, "", 20, 58, 286, 9},
             {K::TreeView, IDC_LIST_RESULTS, "", 20, 68, 286, 62, ui::WS_VSCROLL | ui::WS_TABSTOP},
             {K::Static, IDC_STATIC_PROGRESS, "", 20, 134, 230, 9},
             {K::ProgressBar, IDC_PROGRESS_RUN, "", 20, 144, 230, 9},
             {K::PushButton, IDC_BUTTON_CANCEL, "Cancel", 256, 139, 50, 14, ui::WS_DISABLED},
             {K::DefPushButton, ui::IDOK, "Start to compare", 60, 160, 80, 16},
             {K::PushButton, ui::IDCANCEL, "Exit", 180, 160, 80, 16}}};
        // Horizontal auto-scroll keeps long lines unwrapped, hence the horizontal scroll bar. The
        // edit box is 386 wide with 7 on either side, which makes up the dialog's 400.
        r.dialogs[IDD_CASE_SUMMARY] = {
            "Case summary",
            400,
            260,
            {{K::Edit, IDC_EDIT_SUMMARY, "", 7, 7, 386, 224,
              ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOHSCROLL | ui::WS_VSCROLL | ui::WS_HSCROLL},
             {K::DefPushButton, ui::IDOK, "Close", 343, 238, 50, 14}}};
        r.dialogs[IDD_ABOUTBOX] = {"About Diffhound",
                                   235,
                                   55,
                                   {{K::Static, -1, "Diffhound Version 1.0", 40, 14, 119, 8},
                                    {K::DefPushButton, ui::IDOK, "OK", 178, 7, 50, 14}}};
        // The leading ":/" makes this a Qt resource path, so the image has to be compiled into the
        // program.
        r.icons[IDR_MAINFRAME] = ":/diffhound/diffhound.xpm";
        return r;
    }();
    return module;
}
