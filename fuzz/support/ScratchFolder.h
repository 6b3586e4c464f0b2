#pragma once

#include <string>

namespace fuzzsupport {

// A private folder for the files of one fuzz target, on a memory file system when there is one, so that
// writing and syncing files costs little. Made once per process, removed at exit; the path ends in "/".
const std::string& ScratchFolder();

// Replaces the file at path with the bytes given.
void WriteFile(const std::string& path, const char* data, std::size_t size);
// The whole file at path; empty when it does not open.
std::string ReadFile(const std::string& path);

} // namespace fuzzsupport
