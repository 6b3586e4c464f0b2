#pragma once

#include <string>

// The symbol library folder of a program at programPath: its folder's parent + "Resource/"
// (/opt/tools/bin/iconwright gives /opt/tools/Resource/); when that is no folder but an installation's
// share/iconwright/Resource/ there is, that one. False when the path has fewer than two "/".
bool LibraryFolderFromProgramPath(const std::string& programPath, std::string& folder);

// folder as a library folder path: absolute, ending in "/"; empty stays empty.
std::string AsLibraryFolder(const std::string& folder);
