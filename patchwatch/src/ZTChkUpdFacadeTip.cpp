// The blocking check with its tip dialog; the dialog lives in libpatchwatch-ui.so, loaded when shown.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "UpdateTipModule.h"

#include <dlfcn.h>
#include <log4cpp/Category.hh>

namespace {

// The dialog module, loaded on first use (through this library's search path) and unloaded with it.
class UpdateTipLoader {
public:
    ~UpdateTipLoader() {
        if (handle)
            dlclose(handle);
    }
    // The module's entry; null, with the reason logged, when the module cannot be loaded.
    RunUpdateTipFunction Entry() {
        if (!handle)
            handle = dlopen(kUpdateTipModule, RTLD_NOW | RTLD_LOCAL);
        void* entry = handle ? dlsym(handle, kUpdateTipEntry) : nullptr;
        if (!entry)
            patchwatch::DimeLog().info("Cannot show the update tip: %s.", dlerror());
        return reinterpret_cast<RunUpdateTipFunction>(entry);
    }

private:
    void* handle = nullptr;
};

UpdateTipLoader updateTip;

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
    RunUpdateTipFunction runUpdateTip = updateTip.Entry();
    int code = DEAL_LATER;
    if (!runUpdateTip || !runUpdateTip(notes.c_str(), &code)) {
        return DEAL_LATER;
    }
    if (code == DEAL_IGNORE) {
        DeletePatch();
        return DEAL_LATER;
    }
    return static_cast<tagDealCode>(code);
}
