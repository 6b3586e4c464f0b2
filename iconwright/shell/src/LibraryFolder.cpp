/*
 * Works out where the resource library lies from the program's path, and brings a folder name into
 * the absolute form, ending in a slash, that allows file names to be appended.
 */
#include "iconwright_shell/LibraryFolder.h"

#include <filesystem>

// For "/opt/x/bin/prog" the parent is "/opt/x/". A path with fewer than two slashes, such as
// "bin/prog", gives false and leaves folder unchanged.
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
    // The share folder wins only if it exists and "Resource/" does not, so with neither present
    // the result is still "Resource/". The error code overloads report a failed lookup as "no
    // directory" and do not throw.
    const bool onlyInstalled = !std::filesystem::is_directory(parent + "Resource/", ec) &&
                               std::filesystem::is_directory(installed, ec);
    folder = onlyInstalled ? installed : parent + "Resource/";
    return true;
}

std::string AsLibraryFolder(const std::string& folder) {
    // Empty input stays empty, which also keeps back() below from being called on an empty string.
    if (folder.empty()) {
        return folder;
    }
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(folder, ignored).lexically_normal().string();
    if (absolute.empty()) {
        absolute = folder;
    }
    if (absolute.back() != '/') {
        absolute += '/';
    }
    return absolute;
}
