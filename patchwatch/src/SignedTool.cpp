/*
 * Runs a signed program from the very bytes whose signature was checked. The file is read into
 * memory once and verified there; a forked child then copies that memory into an anonymous file
 * and executes it, so the path is not opened again. The parent waits and tells a failed start from
 * a finished run by the child's exit status.
 */
#include "SignedTool.h"

#include "Signature.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace patchwatch {
namespace {

constexpr off_t kMaxToolBytes = off_t{512} << 20;

// The whole content of a plain file read through one descriptor; false when it is not one.
bool readOnce(const std::string& path, std::string& content) {
    // A symbolic link as the last path part makes the open fail, and fstat then judges the opened
    // file itself, not whatever the path names later.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxToolBytes;
    content.clear();
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The size is tested again because the file may have grown since fstat.
            ok = n == 0 && static_cast<off_t>(content.size()) <= kMaxToolBytes;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// In the child: runs `image` from an anonymous in-memory file. Never returns.
[[noreturn]] void execImage(const std::string& image) {
    // Left open across exec so that a script's interpreter can read it through /dev/fd.
    int fd = memfd_create("tiny_tool.exe", 0);
    int null = ::open("/dev/null", O_RDWR);
    if (fd < 0 || null < 0 || !writeAll(fd, image) || dup2(null, 0) < 0 || dup2(null, 1) < 0 ||
        dup2(null, 2) < 0) {
        // _exit skips the exit handlers and stdio buffers that fork copied from the parent, which
        // exit would run and flush a second time.
        _exit(127);
    }
    char name[] = "tiny_tool.exe";
    char* argv[] = {name, nullptr};
    fexecve(fd, argv, environ);
    _exit(127);
}

} // namespace

ToolRun RunSignedTool(const std::string& tool, const std::string& signatureFile,
                      const std::string& publicKey) {
    std::string image, signature;
    if (publicKey.size() != kPublicKeyBytes || !readOnce(tool, image) ||
        !ReadKeyFile(signatureFile, kSignatureBytes, signature) ||
        !VerifySignature(image, signature, publicKey)) {
        return ToolRun::Refused;
    }
    pid_t child = fork();
    if (child < 0) {
        return ToolRun::Failed;
    }
    if (child == 0) {
        execImage(image);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Status 127 is what execImage exits with when it cannot start the image; another exit code or
    // an end by signal counts as Ran.
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? ToolRun::Failed : ToolRun::Ran;
}

} // namespace patchwatch
