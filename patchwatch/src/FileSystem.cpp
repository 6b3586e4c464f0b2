/*
 * Wraps POSIX file calls for listing, testing, copying and removing files and folders, reporting
 * failure as false. Folder paths may end in "/", which withoutSlash strips before the system call.
 * Listings come back sorted, and RemoveCopyLeftovers walks the source tree through them. Copies
 * and whole-file writes go through durable::ReplacementFile, which takes effect at Commit.
 */
#include "FileSystem.h"

#include <durable/FileSync.h>
#include <durable/ReplacementFile.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace patchwatch {
namespace {

// Strips one trailing slash, so "packs/" becomes "packs" while the root "/" stays. Without this,
// lstat on "link/" would follow the link and IsSymlink could not detect it.
std::string withoutSlash(const std::string& path) {
    if (path.size() > 1 && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

// Works on unsigned bytes, so bytes from 0x80 up sort after ASCII; only a to z are changed.
unsigned char upperAscii(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// NTFS orders names by their upper-case forms, so "_" (after "Z") comes after every letter.
int compareUpperCase(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        unsigned char x = upperAscii(a[i]);
        unsigned char y = upperAscii(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When one name is a prefix of the other, the shorter comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Names that differ only in case fall back to byte order, "Readme" before "readme", so the result
// does not depend on the order readdir gave.
bool byNameNoCase(const FolderEntry& a, const FolderEntry& b) {
    int order = compareUpperCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
}

} // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string path = withoutSlash(folder);
    // opendir would follow a link, so links are refused first.
    if (path.empty() || IsSymlink(path)) {
        return false;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        return false;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not report a type in the entry. lstat then decides, so a link to a
        // folder still counts as a file.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            isFolder = lstat((path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), byNameNoCase);
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(withoutSlash(path).c_str(), &st) == 0;
}

bool IsSymlink(const std::string& path) {
    struct stat st {};
    return lstat(withoutSlash(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// stat follows links, so this tests the target's owner write bit, not whether the current process
// could write.
bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool CopyFileOver(const std::string& source, const std::string& destination) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat st {};
    durable::ReplacementFile out(destination);
    // The source must be a regular file before the temporary file is opened; only the permission
    // bits are passed on.
    bool ok = fstat(in, &st) == 0 && S_ISREG(st.st_mode) && out.Open(st.st_mode & 0777);
    std::vector<char> buffer(ok ? 1 << 20 : 0);
    while (ok) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Zero bytes read is the end of the file and counts as success; a negative count is an
            // error and prevents the Commit below.
            ok = n == 0;
            break;
        }
        ok = out.Write(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && out.Commit();
}

void RemoveCopyLeftovers(const std::string& source, const std::string& destination) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(source, entries)) {
        return;
    }
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            // Names are appended directly, so both paths must end in "/": "new/" and "app/" with
            // entry "bin" recurse into "new/bin/" and "app/bin/".
            RemoveCopyLeftovers(source + entry.name + "/", destination + entry.name + "/");
        } else {
            durable::RemoveLeftover(destination + entry.name);
        }
    }
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
    durable::ReplacementFile file(path);
    return file.Open(0644) && file.Write(content.data(), content.size()) && file.Commit();
}

bool RemoveFolder(const std::string& folder) {
    return ::rmdir(withoutSlash(folder).c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool CreateFolder(const std::string& folder) {
    return ::mkdir(withoutSlash(folder).c_str(), 0755) == 0;
}

} // namespace patchwatch
