#include "patchwatch/ZTChkUpdFacade.h"

#include "UpdateFiles.h"

#include <profile/Profile.h>

using namespace patchwatch;

ZTChkUpdFacade::ZTChkUpdFacade() : updateDir("C:/"), targetDir("C:/") {}

void ZTChkUpdFacade::SetUpdateDir(const std::string& dir) {
    updateDir = dir;
}

void ZTChkUpdFacade::SetTargetDir(const std::string& dir) {
    targetDir = dir;
}

const char* ZTChkUpdFacade::GetStartExe() {
    if (startExe.empty()) {
        startExe = profile::GetProfileString(updateDir + kServerIni, "Service_Info", "StartExe",
                                             "Zentrilo.exe", kLongValue);
    }
    return startExe.c_str();
}

bool ZTChkUpdFacade::copyDir(const std::string&, const std::string&, bool) {
    return false;
}
