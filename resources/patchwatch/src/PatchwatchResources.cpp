/*
 * Supplies the one dialog that tells the user about a downloaded patch, as a ui::ResourceModule
 * built on the first call and kept until the program ends.
 */
#include "patchwatch_resources/PatchwatchResources.h"

#include <ui/ResourceModule.h>

const ui::ResourceModule& PatchwatchResources() {
    static const ui::ResourceModule module = [] {
        using ui::ControlKind;
        ui::ResourceModule r;
        r.name = "patchwatch";
        // The values are caption, width, height, controls, font and font size, matched by
        // position. The lower buttons share y 110 and keep a margin of 6 on both sides: Install
        // Later ends at 208 + 58 = 266 of 272.
        r.dialogs[IDD_UPDATE_TIP] = {
            "Zentrilo AutoUpdate",
            272,
            130,
            {
                {ControlKind::Edit, IDC_UPDATE_NOTES, "", 6, 7, 259, 75,
                 ui::ES_MULTILINE | ui::ES_AUTOVSCROLL | ui::ES_READONLY | ui::WS_VSCROLL | ui::WS_TABSTOP},
                {ControlKind::Static, -1,
                 "A new patch of the Zentrilo Workstation has been downloaded to your PC, please restart the "
                 "Zentrilo Workstation to install this patch.",
                 6, 84, 260, 18, 0},
                {ControlKind::DefPushButton, IDC_INSTALL_NOW, "Install Now", 141, 110, 58, 14,
                 ui::WS_TABSTOP},
                {ControlKind::PushButton, IDC_INSTALL_LATER, "Install Later", 208, 110, 58, 14,
                 ui::WS_TABSTOP},
                {ControlKind::PushButton, IDC_IGNORE_UPDATE, "Ignore Update", 6, 110, 58, 14, ui::WS_TABSTOP},
            },
            "MS Shell Dlg",
            8,
        };
        return r;
    }();
    return module;
}
