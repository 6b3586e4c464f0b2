#pragma once

#include <optional>
#include <string>

namespace patchwatch {

// The local relative path for an entry's stored name: UTF-8 as flagged or as already valid, else
// converted from the OEM code page (936, then 437); "\" counts as a separator; "." and empty parts
// are dropped. Nothing when the entry must not be written: an absolute path, a drive letter, a ".."
// part, a control character, or nothing left.
std::optional<std::string> LocalEntryPath(const std::string& storedName, bool utf8Flag);

} // namespace patchwatch
