#pragma once

#include <string>

// Helpers around ReplacementFile: the temporary name of a target, removing what a killed writer left, and
// forcing folders and file systems to disk.
namespace durable {

// The one temporary file a replacement of `target` uses: target + ".tmp~", in the same folder.
std::string TemporaryPath(const std::string& target);

// Removes the temporary file that a killed writer left for `target`. One that a live writer holds, or
// anything there that is not a plain file, is left alone. True when no temporary file remains.
bool RemoveLeftover(const std::string& target);

// Forces the folder that holds `path` to disk, so that a rename or a new name in it survives a power cut.
bool SyncParentFolder(const std::string& path);

// Forces everything written to the file system that holds `path` (a file or folder) to disk.
bool SyncFileSystem(const std::string& path);

} // namespace durable
