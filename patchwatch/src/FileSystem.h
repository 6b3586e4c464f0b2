#pragma once

#include <string>
#include <vector>

namespace patchwatch {

// One entry of a folder listing; a symbolic link counts as a file, never as a folder.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The entries of `folder` other than "." and "..", sorted by name without regard to case (the order of
// an NTFS listing). False when the folder is missing, is a symbolic link or cannot be read.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);
// True when something (a file, folder or link) exists at `path`; a trailing "/" is ignored.
bool PathExists(const std::string& path);
// True when `path` names a symbolic link; a trailing "/" is ignored.
bool IsSymlink(const std::string& path);
// True when `path` exists and its owner may not write it (the read-only attribute).
bool IsReadOnly(const std::string& path);
// Copies `source` over `destination` through a temporary file beside it, keeping the source's
// permissions; the destination is untouched when the copy fails.
bool CopyFileOver(const std::string& source, const std::string& destination);
// Removes what an interrupted copy of the folder `source` over `destination` left: the temporary file of
// each destination file whose source file is still waiting, in every subfolder. Nothing else is touched.
void RemoveCopyLeftovers(const std::string& source, const std::string& destination);
// Replaces `path` durably with `content` (a temporary file beside it, renamed over it); the file is as it
// was when that fails.
bool WriteWholeFile(const std::string& path, const std::string& content);
// Removes an empty folder; false when it is not empty or cannot be removed.
bool RemoveFolder(const std::string& folder);
// Deletes a file or link; false when it cannot be deleted.
bool DeleteFile(const std::string& path);
// Creates one folder; false when it cannot.
bool CreateFolder(const std::string& folder);

} // namespace patchwatch
