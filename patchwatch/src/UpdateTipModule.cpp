// libpatchwatch-ui.so: the update tip dialog and its resource module, loaded only when the tip is shown.
#include "UpdateTipModule.h"

#include "CUpdateTipDlg.h"
#include "patchwatch_resources/PatchwatchResources.h"

#include <ui/Dialog.h>
#include <ui/ExtensionModule.h>
#include <ui/ResourceScope.h>

#include <type_traits>

namespace {

// The module's resources join the host's chain while the module is loaded.
const ui::ExtensionModule extensionModule(PatchwatchResources());

} // namespace

extern "C" __attribute__((visibility("default"))) int PatchwatchRunUpdateTip(const char* notes,
                                                                             int* dealCode) {
    ui::ResourceScope scope(PatchwatchResources());
    CUpdateTipDlg dialog;
    dialog.noteText = notes;
    const bool chosen = dialog.DoModal() == ui::IDOK;
    *dealCode = dialog.dealCode;
    return chosen ? 1 : 0;
}

// Checked here, where both sides are seen: the loader calls the entry through this type.
static_assert(std::is_same_v<decltype(&PatchwatchRunUpdateTip), RunUpdateTipFunction>);
