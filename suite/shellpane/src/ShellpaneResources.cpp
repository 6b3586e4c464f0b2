/*
 * Describes the accounting dialog as data and hands out one shared module, built on the first call
 * and kept until the process ends.
 */
#include "ShellpaneResources.h"

#include <ui/Ids.h>
#include <ui/ResourceModule.h>

#include "shellpane/CAutoIpAccountingConfigDlg.h"

namespace shellpane {
namespace {

ui::ResourceModule makeModule() {
    using ui::ControlKind;
    ui::ResourceModule module;
    module.name = "shellpane";
    // Each row gives kind, id, text, x, y, width, height and style. Close starts disabled, and its
    // right edge (263 + 50 = 313) lines up with the tree's (7 + 306).
    module.dialogs[CAutoIpAccountingConfigDlg::IDD] = {
        "IP Accounting Configuration",
        320,
        200,
        {{ControlKind::Static, IDC_SESSION, "Session:", 7, 7, 306, 9},
         {ControlKind::TreeView, IDC_RESULTS, "", 7, 19, 306, 132, ui::WS_BORDER | ui::WS_TABSTOP},
         {ControlKind::Static, IDC_CURRENT, "Current router: (none)", 7, 156, 306, 9},
         {ControlKind::Static, IDC_STATE, "Collecting accounting results...", 7, 168, 240, 9},
         {ControlKind::DefPushButton, ui::IDOK, "Close", 263, 179, 50, 14, ui::WS_DISABLED | ui::WS_TABSTOP}},
    };
    return module;
}

} // namespace

const ui::ResourceModule& ShellpaneResources() {
    static const ui::ResourceModule module = makeModule();
    return module;
}

} // namespace shellpane
