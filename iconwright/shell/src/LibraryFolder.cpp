#include "iconwright_shell/LibraryFolder.h"

bool LibraryFolderFromProgramPath(const std::string& programPath, std::string& folder) {
    const size_t programSlash = programPath.rfind('/');
    if (programSlash == std::string::npos) {
        return false;
    }
    const std::string programFolder = programPath.substr(0, programSlash);
    const size_t parentSlash = programFolder.rfind('/');
    if (parentSlash == std::string::npos) {
        return false;
    }
    folder = programFolder.substr(0, parentSlash + 1) + "Resource/";
    return true;
}
