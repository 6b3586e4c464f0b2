/*
 * Holds the update and target folders and picks the program to start from the fetched server
 * settings. Folder and file names are joined by plain concatenation, so both folders must end in a
 * separator.
 */
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "UpdateFiles.h"

#include <log4cpp/Category.hh>
#include <profile/Profile.h>

using namespace patchwatch;

ZTChkUpdFacade::ZTChkUpdFacade() : updateDir("C:/"), targetDir("C:/") {}

void ZTChkUpdFacade::SetUpdateDir(const std::string& dir) {
    updateDir = dir;
}

void ZTChkUpdFacade::SetTargetDir(const std::string& dir) {
    targetDir = dir;
}

// An accepted name is kept and later calls skip the file. A refused one is not, so the result is
// then an empty string and the next call reads the settings again.
const char* ZTChkUpdFacade::GetStartExe() {
    if (startExe.empty()) {
        std::string name = profile::GetProfileString(updateDir + kServerIni, "Service_Info", "StartExe",
                                                     "Zentrilo.exe", kLongValue);
        // The server names the program; only a plain name of a program of the installation is passed on.
        std::string refusal = StartProgramRefusal(targetDir, name);
        if (refusal.empty()) {
            startExe = name;
        } else {
            DimeLog().info("Refused StartExe %s: %s.", name.c_str(), refusal.c_str());
        }
    }
    return startExe.c_str();
}

bool ZTChkUpdFacade::copyDir(const std::string&, const std::string&, bool) {
    return false;
}
