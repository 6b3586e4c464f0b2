#include "durable/ReplacementFile.h"

#include "BackgroundFlush.h"
#include "Steps.h"
#include "durable/FileSync.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace durable {
namespace {

constexpr unsigned kNewFileMode = 0644;
// Written data is handed to the disk in pieces of this size as it comes, and forced to disk by a background
// flush while writing goes on, so the final sync waits little.
constexpr std::size_t kWritebackPiece = 8 << 20;

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Writes all of `size` bytes; false with errno set on a failure.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens `path` created as needed and locked for us alone; waits while another writer holds it. The lock
// is retried when the file was renamed or removed while we waited, so it is always the file the name
// names. -1 with errno set on a failure.
int openLocked(const std::string& path) {
    while (true) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return -1;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat opened {
        }, named{};
        if (locked == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            return fd;
        }
        const int cause = errno;
        ::close(fd);
        if (locked != 0) {
            errno = cause;
            return -1;
        }
    }
}

// Copies the file at `from` into the open file `to`; false with errno set on a failure.
bool copyInto(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    std::vector<char> buffer(1 << 20);
    bool ok = true;
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(to, buffer.data(), static_cast<std::size_t>(n));
    }
    const int cause = errno;
    ::close(in);
    errno = cause;
    return ok;
}

} // namespace

ReplacementFile::ReplacementFile(std::string targetPath)
    : target(std::move(targetPath)), temporary(TemporaryPath(target)) {}

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Open(unsigned fileMode, Sync when) {
    Discard();
    mode = fileMode;
    sync = when;
    failed = false;
    error.clear();
    written = handedOver = 0;
    fd = openLocked(temporary);
    if (fd < 0) {
        return fail("cannot create", temporary, errno);
    }
    if (::ftruncate(fd, 0) != 0) {
        const int cause = errno;
        Discard();
        return fail("cannot empty", temporary, cause);
    }
    ReachStep(Step::Opened, target);
    return true;
}

bool ReplacementFile::Write(const void* data, std::size_t size) {
    if (fd < 0 || failed) {
        return false;
    }
    if (!writeAll(fd, static_cast<const char*>(data), size)) {
        failed = true;
        return fail("cannot write", temporary, errno);
    }
    written += size;
    if (written - handedOver >= kWritebackPiece) {
        startWriteback();
    }
    ReachStep(Step::Written, target);
    return true;
}

bool ReplacementFile::Commit(const std::string& backup) {
    if (fd < 0 || failed) {
        if (error.empty()) {
            fail("cannot replace", target, EBADF);
        }
        Discard();
        return false;
    }
    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (mode == kKeepMode) {
        mode = targetExists ? (existing.st_mode & 07777) : kNewFileMode;
    }
    if (::fchmod(fd, mode) != 0) {
        return finish(fail("cannot set the permissions of", temporary, errno));
    }
    if (!stopFlush()) {
        return finish(fail("cannot write", temporary, EIO));
    }
    if (sync == Sync::AtCommit && ::fsync(fd) != 0) {
        return finish(fail("cannot write", temporary, errno));
    }
    if (sync == Sync::Later) {
        startWriteback();
    }
    ReachStep(Step::Synced, target);
    if (!backup.empty() && targetExists) {
        if (!keepBackup(backup)) {
            return finish(false);
        }
        ReachStep(Step::BackupReplaced, target);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return finish(fail("cannot replace", target, errno));
    }
    ReachStep(Step::Replaced, target);
    // The lock goes with the file descriptor: writers waiting for it find the name gone and start afresh.
    ::close(fd);
    fd = -1;
    if (sync == Sync::AtCommit && !SyncParentFolder(target)) {
        return fail("cannot force to disk the folder of", target, errno);
    }
    ReachStep(Step::FolderSynced, target);
    return true;
}

void ReplacementFile::Discard() {
    if (fd < 0) {
        return;
    }
    stopFlush();
    // Still locked, so the name still points at our file.
    ::unlink(temporary.c_str());
    ::close(fd);
    fd = -1;
}

// Starts writing what was written since the last call to disk, without waiting for it, and, for a
// replacement synced at its commit, asks the background flush to force it to disk.
void ReplacementFile::startWriteback() {
    ::sync_file_range(fd, static_cast<off_t>(handedOver), 0, SYNC_FILE_RANGE_WRITE);
    handedOver = written;
    if (sync != Sync::AtCommit) {
        return;
    }
    if (!flush) {
        try {
            flush = std::make_unique<BackgroundFlush>(fd);
        } catch (const std::system_error&) {
            return; // without a thread the final sync does it all
        }
    }
    flush->Request();
}

// Stops the background flush, if any; false when one of its flushes failed.
bool ReplacementFile::stopFlush() {
    const bool ok = !flush || flush->Stop();
    flush.reset();
    return ok;
}

bool ReplacementFile::fail(const std::string& what, const std::string& path, int code) {
    error = what + " " + quoted(path) + ": " + std::strerror(code);
    return false;
}

bool ReplacementFile::finish(bool ok) {
    if (!ok) {
        Discard();
    }
    return ok;
}

// Gives the current target the name `backup` as well, through the backup's own temporary name, so the old
// backup is replaced in one rename. Where the file system refuses a second name, a copy goes there instead.
// Writers of the backup are writers of the target, which our lock keeps out.
bool ReplacementFile::keepBackup(const std::string& backup) {
    struct stat current {
    }, kept{};
    if (::stat(target.c_str(), &current) == 0 && ::stat(backup.c_str(), &kept) == 0 &&
        current.st_dev == kept.st_dev && current.st_ino == kept.st_ino) {
        return true; // a save stopped after its backup step: the backup already is the target
    }
    const std::string linked = TemporaryPath(backup);
    if (::unlink(linked.c_str()) != 0 && errno != ENOENT) {
        return fail("cannot remove", linked, errno);
    }
    if (::link(target.c_str(), linked.c_str()) != 0) {
        const int copy = ::open(linked.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = copy >= 0 && copyInto(target, copy) && (sync == Sync::Later || ::fsync(copy) == 0);
        const int cause = errno;
        if (copy >= 0) {
            ok = ::fchmod(copy, mode) == 0 && ok;
            ::close(copy);
        }
        if (!ok) {
            ::unlink(linked.c_str());
            return fail("cannot keep the backup", linked, cause);
        }
    }
    if (std::rename(linked.c_str(), backup.c_str()) != 0) {
        const int cause = errno;
        ::unlink(linked.c_str());
        return fail("cannot keep the backup", backup, cause);
    }
    return true;
}

} // namespace durable
