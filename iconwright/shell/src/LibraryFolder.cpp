#include "iconwright_shell/LibraryFolder.h"

#include <filesystem>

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
    const std::string parent = programFolder.substr(0, parentSlash + 1);
    const std::string installed = parent + "share/iconwright/Resource/";
    std::error_code ec;
    const bool onlyInstalled = !std::filesystem::is_directory(parent + "Resource/", ec) &&
                               std::filesystem::is_directory(installed, ec);
    folder = onlyInstalled ? installed : parent + "Resource/";
    return true;
}
