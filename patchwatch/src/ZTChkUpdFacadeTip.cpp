// The blocking check with its tip dialog; the dialog lives in libpatchwatch-ui.so, loaded when shown.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "UpdateTipModule.h"

#include <dlfcn.h>
#include <log4cpp/Category.hh>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where the dialog module is looked for: beside the file that holds this code (the installed library's
// folder), in lib/ beside the bin/ folder of a program that holds it, then on the system's search path.
// The folders are named outright: a sanitizer's dlopen does not search the caller's own run path.
std::vector<std::string> modulePaths() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&modulePaths), &info) && info.dli_fname) {
        std::error_code ec;
        fs::path file = fs::path(info.dli_fname).is_absolute() ? fs::path(info.dli_fname)
                                                               : fs::read_symlink("/proc/self/exe", ec);
        const fs::path folder = file.parent_path();
        paths.push_back((folder / kUpdateTipModule).string());
        paths.push_back((folder.parent_path() / "lib" / kUpdateTipModule).string());
    }
    paths.push_back(kUpdateTipModule);
    return paths;
}

// The dialog module, loaded on first use and unloaded with this library.
class UpdateTipLoader {
public:
    ~UpdateTipLoader() {
        if (handle)
            dlclose(handle);
    }
    // The module's entry; null, with the reason logged, when the module cannot be loaded.
    RunUpdateTipFunction Entry() {
        for (const std::string& path : handle ? std::vector<std::string>{} : modulePaths())
            if ((handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
                break;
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
