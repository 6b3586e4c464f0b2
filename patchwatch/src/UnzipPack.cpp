/*
 * Extracts a ZIP archive entry by entry through minizip. For each entry the header is judged
 * first, then its folders are made, then its data goes to a replacement file that is committed
 * only once complete. Outcome steers the walk: LeftOut skips one entry and goes on, while Failed
 * ends the whole extraction. The file system is synced once, after the last entry, and only if
 * nothing failed.
 */
#include "UnzipPack.h"

#include "FileSystem.h"
#include "ZipEntryName.h"

#include <durable/FileSync.h>
#include <durable/ReplacementFile.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <vector>

namespace patchwatch {
namespace {

constexpr std::size_t kBufferSize = 65535;
constexpr unsigned long kEncryptedFlag = 1;
constexpr unsigned long kUtf8Flag = 1 << 11;
constexpr int kHostUnix = 3;

enum class Outcome { Extracted, LeftOut, Failed };

// Creates the folders of `relative` (all of it when `whole`, else all but the last part) below
// `destination`. LeftOut when one of them is a symbolic link.
Outcome makeFolders(const std::string& destination, const std::string& relative, bool whole) {
    std::size_t pos = 0;
    while (true) {
        std::size_t slash = relative.find('/', pos);
        // For a file such as a/b/c.txt the last part is not a folder: a and a/b are made, then the
        // search finds no slash and stops.
        if (slash == std::string::npos && !whole) {
            return Outcome::Extracted;
        }
        std::string folder = destination + relative.substr(0, slash);
        // Tested before stat, which would follow the link and report the folder behind it.
        if (IsSymlink(folder)) {
            return Outcome::LeftOut;
        }
        struct stat st {};
        if (stat(folder.c_str(), &st) != 0 ? !CreateFolder(folder) : !S_ISDIR(st.st_mode)) {
            return Outcome::Failed;
        }
        if (slash == std::string::npos) {
            return Outcome::Extracted;
        }
        pos = slash + 1;
    }
}

unsigned fileMode(const unz_file_info64& info) {
    // The upper 16 bits hold the Unix mode. The result below lets the owner read and write and
    // keeps group and others from writing: 0444 becomes 0644, 0777 becomes 0755.
    unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & 0777;
    if (static_cast<int>(info.version >> 8) == kHostUnix && mode != 0) {
        return (mode | 0600) & 0755;
    }
    return 0644;
}

Outcome writeCurrentEntry(unzFile zip, const unz_file_info64& info, const std::string& path,
                          std::vector<char>& buffer) {
    if (IsSymlink(path)) {
        return Outcome::LeftOut;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        return Outcome::Failed;
    }
    // Nothing trusts a pack folder before its bookkeeping is written, so one sync at the end will do.
    durable::ReplacementFile file(path);
    bool ok = file.Open(fileMode(info), durable::Sync::Later);
    while (ok) {
        int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = file.Write(buffer.data(), static_cast<std::size_t>(n));
    }
    // Closing checks the entry's CRC once all of it was read.
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    return ok && file.Commit() ? Outcome::Extracted : Outcome::Failed;
}

Outcome extractCurrentEntry(unzFile zip, const std::string& destination, std::vector<char>& buffer) {
    unz_file_info64 info{};
    // A ZIP name length is a 16-bit field, so the longest name, 65535 bytes, fits together with a
    // closing NUL.
    std::vector<char> name(65536);
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return Outcome::Failed;
    }
    if (info.flag & kEncryptedFlag) {
        return Outcome::LeftOut;
    }
    // Unlike an encrypted entry, one with another compression method fails the whole pack.
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        return Outcome::Failed;
    }
    std::string stored(name.data(), info.size_filename);
    auto relative = LocalEntryPath(stored, (info.flag & kUtf8Flag) != 0);
    if (!relative) {
        return Outcome::LeftOut;
    }
    bool isFolder = stored.back() == '/' || stored.back() == '\\';
    Outcome folders = makeFolders(destination, *relative, isFolder);
    if (isFolder || folders != Outcome::Extracted) {
        return folders;
    }
    return writeCurrentEntry(zip, info, destination + *relative, buffer);
}

} // namespace

bool UnzipPack(const std::string& archive, const std::string& destination) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) {
        return false;
    }
    std::vector<char> buffer(kBufferSize);
    bool ok = true;
    for (int step = unzGoToFirstFile(zip); ok; step = unzGoToNextFile(zip)) {
        if (step == UNZ_END_OF_LIST_OF_FILE) {
            break;
        }
        // A LeftOut entry keeps ok true; an error while stepping to an entry, unlike the end of
        // the list, fails the pack.
        ok = step == UNZ_OK && extractCurrentEntry(zip, destination, buffer) != Outcome::Failed;
    }
    // The archive is closed whatever happened before, hence the call on the left of the &&.
    ok = unzClose(zip) == UNZ_OK && ok;
    return ok && durable::SyncFileSystem(destination);
}

} // namespace patchwatch
