#pragma once

#include <string>

namespace patchwatch {

// Extracts every entry of the ZIP archive `archive` (stored or deflated) into `destination`, a folder
// path ending in "/", under the entries' stored paths, replacing existing files. Encrypted entries and
// entries that would land outside the destination (absolute, "..", through a symbolic link) are left
// out. False when the archive cannot be read or a file cannot be written; what was extracted before
// stays on disk, and a file being replaced keeps its old content.
bool UnzipPack(const std::string& archive, const std::string& destination);

} // namespace patchwatch
