/*
 * Writes go to a uniquely named file that mkstemp creates beside the target, and rename then swaps
 * it in. Calls run Open, Write as often as needed, then Commit; a failed Write is remembered, so
 * Commit discards instead. An open fd or a non-empty tempPath marks what discard still has to
 * clean up.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace patchwatch {

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::Open(const std::string& path, unsigned fileMode) {
    discard();
    finalPath = path;
    mode = fileMode;
    failed = false;
    std::string pattern = path + ".partXXXXXX";
    fd = mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    tempPath = pattern;
    return true;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (!failed && size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed = true;
            break;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return !failed;
}

bool AtomicFile::Commit() {
    if (fd < 0 || failed) {
        discard();
        return false;
    }
    // mkstemp creates the file with mode 0600, so the requested permissions are set before the
    // rename makes it visible.
    bool ok = fchmod(fd, mode) == 0;
    // close comes first in the expression so that it runs even when fchmod failed.
    ok = ::close(fd) == 0 && ok;
    fd = -1;
    ok = ok && std::rename(tempPath.c_str(), finalPath.c_str()) == 0;
    if (!ok) {
        discard();
        return false;
    }
    tempPath.clear();
    return true;
}

void AtomicFile::discard() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
    }
}

} // namespace patchwatch
