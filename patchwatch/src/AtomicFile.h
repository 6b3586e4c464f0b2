#pragma once

#include <cstddef>
#include <string>

namespace patchwatch {

// Writes a file through a temporary file in the same folder that replaces the final file only on
// Commit, so a failed or abandoned write leaves an existing file as it was.
class AtomicFile {
public:
    AtomicFile() = default;
    // Discards the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file for `path`, to get permissions `mode` on commit; false when it cannot.
    bool Open(const std::string& path, unsigned mode = 0644);
    // Appends bytes; false on a write error (the commit then fails too).
    bool Write(const void* data, std::size_t size);
    // Flushes, closes and renames the temporary file over the final one; false when any step failed.
    bool Commit();

private:
    void discard();

    std::string finalPath;
    std::string tempPath;
    int fd = -1;
    unsigned mode = 0644;
    bool failed = false;
};

} // namespace patchwatch
