// Applying, uninstalling and discarding unpacked packs.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "FileSystem.h"
#include "Signature.h"
#include "SignedTool.h"
#include "UpdateFiles.h"
#include "UpdateState.h"

#include <log4cpp/Category.hh>
#include <log4cpp/PropertyConfigurator.hh>
#include <profile/Profile.h>

#include <climits>
#include <unistd.h>

using namespace patchwatch;

namespace {

// Folders whose path is this short or shorter (drive roots and the like) are never removed.
constexpr std::size_t kProtectedPathLength = 8;

void configureLogging(const std::string& propertyFile) {
    try {
        log4cpp::PropertyConfigurator::configure(propertyFile);
    } catch (...) {
        // A missing or broken configuration keeps the logging as it was.
    }
}

// Ends in a slash so that a file name can be appended directly; when getcwd fails, the relative
// "./" stands in.
std::string currentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" : std::string("./");
}

// Kind '1' marks a file and '0' a folder, as in "1,C:/App/a.dll". A null list is ignored, so
// copying goes on without one, and flushing each line keeps the record current if the process dies
// midway.
void listLine(std::FILE* list, char kind, const std::string& path) {
    if (list) {
        std::fprintf(list, "%c,%s\r\n", kind, path.c_str());
        std::fflush(list);
    }
}

// The name of waiting pack k, or empty when it is not a plain folder name of the update folder.
std::string waitingPack(const std::string& localIni, int k) {
    std::string name =
        profile::GetProfileString(localIni, "UNZIP_DIRS", IndexedKey("SpDir", k), "", kLongValue);
    return IsPlainName(name) ? name : std::string();
}

} // namespace

// Applies the waiting packs in index order, so a later pack overwrites files of an earlier one.
// Count is reset only after the last pack; an interrupted run therefore leaves its packs counted
// as waiting.
bool ZTChkUpdFacade::Update() {
    configureLogging(targetDir + kLogProperties);
    // Read before any pack is copied, so that no pack can bring the key that checks its own tool.
    trustedPublisherKey.clear();
    ReadKeyFile(targetDir + kTrustedKeyFile, kPublicKeyBytes, trustedPublisherKey);
    // Makes ExecTinyTool use the key read above instead of reading the file again after packs have
    // been copied.
    updating = true;
    DimeLog().info("Update Zentrilo according to update packag.");
    // Append mode keeps the entries of earlier updates, so Uninstall can undo several of them.
    std::FILE* list = std::fopen((updateDir + kUninstallList).c_str(), "ab");
    const std::string local = updateDir + kLocalIni;
    int count = profile::GetProfileInt(local, "UNZIP_DIRS", "Count", 0);
    for (int k = 0; k < count; ++k) {
        std::string name = waitingPack(local, k);
        std::string source = updateDir + name + "/";
        DimeLog().info("Update file package %s.", source.c_str());
        if (!name.empty()) {
            RemoveCopyLeftovers(source, targetDir);
            CopySpDir(source, targetDir, list);
            // Recorded after the copy, so a pack interrupted midway is not yet among those that
            // Download refuses as already applied.
            UpdateState(updateDir).RecordApplied(k);
        }
        ExecTinyTool();
    }
    if (list) {
        std::fclose(list);
    }
    profile::WriteProfileString(local, "UNZIP_DIRS", "Count", "0");
    updating = false;
    trustedPublisherKey.clear();
    return true;
}

// Moves the files of one folder, then recurses into its subfolders. Both paths must end in a slash
// because names are appended directly. A file that cannot be replaced is logged and skipped
// without stopping the rest.
void ZTChkUpdFacade::CopySpDir(const std::string& source, const std::string& destination,
                               std::FILE* uninstallList) {
    std::vector<FolderEntry> entries;
    if (ListFolder(source, entries)) {
        std::vector<std::string> moved, folders;
        for (const FolderEntry& entry : entries) {
            if (entry.isFolder) {
                folders.push_back(entry.name);
                continue;
            }
            std::string src = source + entry.name;
            std::string dst = destination + entry.name;
            // Must be tested before the copy, after which the file exists either way. Files that
            // merely replace an old one are not listed, so this run does not mark them for removal
            // by Uninstall.
            bool isNew = !PathExists(dst);
            if (!isNew && IsReadOnly(dst)) {
                DimeLog().info("New %s can not update old %s.", src.c_str(), dst.c_str());
                continue;
            }
            if (!CopyFileOver(src, dst)) {
                DimeLog().info("Failed to update and copy file from %s to %s.", src.c_str(), dst.c_str());
                continue;
            }
            if (isNew) {
                listLine(uninstallList, '1', dst);
            }
            DimeLog().info("Update and copy file from %s to %s.", src.c_str(), dst.c_str());
            moved.push_back(entry.name);
        }
        // Sources are deleted only after every file of this folder has been tried, and only those
        // that were copied.
        for (const std::string& name : moved) {
            DeleteFile(source + name);
        }
        for (const std::string& name : folders) {
            std::string subDestination = destination + name;
            bool isNewDir = !PathExists(subDestination) && CreateFolder(subDestination);
            subDestination += "/";
            CopySpDir(source + name + "/", subDestination, uninstallList);
            // Listed after its contents because Uninstall reads from top to bottom:
            // "1,C:/App/sub/a.dll" comes before "0,C:/App/sub/", so the files go before their
            // folder.
            if (isNewDir) {
                listLine(uninstallList, '0', subDestination);
            }
        }
    }
    if (source.size() > kProtectedPathLength && PathExists(source)) {
        RemoveFolder(source);
    }
}

void ZTChkUpdFacade::DeleteSpDir(const std::string& folder) {
    // Tested before listing, which could otherwise go through the link and empty its target. The
    // trailing slash is cut off below, since "x/link/" would name the folder behind the link and
    // "x/link" names the link itself.
    if (IsSymlink(folder)) {
        // A link is removed itself; what it points to is not ours to empty.
        DeleteFile(folder.substr(0, folder.size() - (folder.back() == '/' ? 1 : 0)));
        return;
    }
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, entries)) {
        for (const FolderEntry& entry : entries) {
            if (!entry.isFolder) {
                DeleteFile(folder + entry.name);
            }
        }
        for (const FolderEntry& entry : entries) {
            if (entry.isFolder) {
                DeleteSpDir(folder + entry.name + "/");
            }
        }
    }
    // Reached after the files and subfolders have been handled, so the folder is removed last.
    if (folder.size() > kProtectedPathLength && PathExists(folder)) {
        RemoveFolder(folder);
    }
}

// Replays the uninstall list from the top, then deletes the list and the fetched server settings.
// Without a list it returns false and changes nothing, which is also what a second call meets once
// the list is gone.
bool ZTChkUpdFacade::Uninstall() {
    const std::string listPath = updateDir + kUninstallList;
    std::FILE* list = std::fopen(listPath.c_str(), "r");
    if (!list) {
        return false;
    }
    char* line = nullptr;
    std::size_t capacity = 0;
    // getline reuses and enlarges one buffer, so a single free after the loop is enough.
    for (ssize_t length; (length = getline(&line, &capacity, list)) >= 0;) {
        std::string text(line, static_cast<std::size_t>(length));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        // A shorter line has no kind and comma to skip, and substr(2) would throw on it.
        if (text.size() < 2) {
            continue;
        }
        std::string path = text.substr(2);
        if (path.size() > kProtectedPathLength && PathExists(path)) {
            text[0] == '0' ? RemoveFolder(path) : DeleteFile(path);
        }
    }
    std::free(line);
    std::fclose(list);
    DeleteFile(listPath);
    DeleteFile(updateDir + kSpDirsIni);
    DeleteFile(updateDir + kServerIni);
    return true;
}

// Discards the waiting packs without applying them; with none waiting it succeeds and leaves the
// settings alone.
bool ZTChkUpdFacade::DeletePatch() {
    const std::string local = updateDir + kLocalIni;
    int count = profile::GetProfileInt(local, "UNZIP_DIRS", "Count", 0);
    if (count <= 0) {
        return true;
    }
    for (int k = 0; k < count; ++k) {
        std::string name = waitingPack(local, k);
        if (!name.empty()) {
            RemoveCopyLeftovers(updateDir + name + "/", targetDir);
            DeleteSpDir(updateDir + name + "/");
        }
    }
    profile::WriteProfileString(local, "UNZIP_DIRS", "Count", "0");
    int last = profile::GetProfileInt(local, "LOCAL", "LastSpIndex", -1);
    // Steps the index back so that Check offers the discarded packs again: with LastSpIndex 7 and
    // 3 packs it becomes 4, and the next check starts at 5. A negative value means no index is
    // recorded and stays as it is.
    if (last >= 0) {
        profile::WriteProfileInt(local, "LOCAL", "LastSpIndex", last - count);
    }
    return true;
}

// Looks for the tool in the process's current folder, not in the update or target folder, and runs
// it only through RunSignedTool.
void ZTChkUpdFacade::ExecTinyTool() {
    const std::string tool = currentFolder() + kToolFile;
    if (!PathExists(tool)) {
        DimeLog().info("Find no tiny_tool:%s.", tool.c_str());
        return;
    }
    DimeLog().info("Find tiny_tool:%s.", tool.c_str());
    std::string key = trustedPublisherKey;
    // Outside Update there is no key read in advance, so it is read from the installation now.
    if (!updating) {
        ReadKeyFile(targetDir + kTrustedKeyFile, kPublicKeyBytes, key);
    }
    const std::string signature = tool + kToolSignatureSuffix;
    switch (RunSignedTool(tool, signature, key)) {
    case ToolRun::Refused:
        DimeLog().info("Refused tiny_tool:%s, it is not signed by the trusted publisher.", tool.c_str());
        break;
    case ToolRun::Failed:
        DimeLog().info("Failed to start tiny_tool:%s.", tool.c_str());
        break;
    case ToolRun::Ran:
        break;
    }
    // Tool and signature are deleted whatever the outcome, so a refused or failed tool is not
    // tried again after the next pack.
    DeleteFile(tool);
    DeleteFile(signature);
    DimeLog().info("Delete tiny_tool.");
}
