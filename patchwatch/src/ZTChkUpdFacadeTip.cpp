// The blocking check with its tip dialog, and the library's resource module.
#include "patchwatch/ZTChkUpdFacade.h"

#include "CUpdateTipDlg.h"
#include "patchwatch_resources/PatchwatchResources.h"

#include <ui/ExtensionModule.h>
#include <ui/ResourceScope.h>

namespace {

// The library's resources join the host's chain while the library is loaded.
const ui::ExtensionModule extensionModule(PatchwatchResources());

} // namespace

bool ZTChkUpdFacade::CheckByBlock(tagDealCode& code) {
    code = DEAL_LATER;
    downloadedPacks.clear();
    int firstPack = 0;
    int lastPack = 0;
    if (!Check(firstPack, lastPack) || !Download(firstPack, lastPack)) {
        return false;
    }
    std::string notes;
    if (!Unzip(firstPack, notes)) {
        return false;
    }
    code = ShowUpdateTip(notes);
    return true;
}

tagDealCode ZTChkUpdFacade::ShowUpdateTip(const std::string& notes) {
    int result = 0;
    int code = DEAL_LATER;
    {
        ui::ResourceScope scope(PatchwatchResources());
        CUpdateTipDlg dialog;
        dialog.noteText = notes;
        result = dialog.DoModal();
        code = dialog.dealCode;
    }
    if (result != ui::IDOK) {
        return DEAL_LATER;
    }
    if (code == DEAL_IGNORE) {
        DeletePatch();
        return DEAL_LATER;
    }
    return static_cast<tagDealCode>(code);
}
