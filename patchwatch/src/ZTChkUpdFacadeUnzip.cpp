// Unpacking of downloaded packs and their notes.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "FileSystem.h"
#include "UnzipPack.h"
#include "UpdateFiles.h"
#include "UpdateState.h"

#include <log4cpp/Category.hh>
#include <profile/Profile.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

using namespace patchwatch;

bool ZTChkUpdFacade::Unzip(int firstPack, std::string& notesText) {
    // Example for the counting below: with firstPack 3 and two packs unpacked, last goes from 2 to
    // 4, the folders are recorded as SpDir0 and SpDir1, and Count becomes 4 - 3 + 1 = 2.
    const std::string local = updateDir + kLocalIni;
    const UpdateState state(updateDir);
    long long last = firstPack - 1LL;
    for (const std::string& name : downloadedPacks) {
        std::string archive = updateDir + name;
        std::string packFolder = GetSpDir(name);
        DeleteSpDir(updateDir + packFolder + "/");
        // The archive is unpacked into the update folder itself, so a pack has to bring its own
        // top folder, named like the archive without its extension; the note is looked for there.
        if (!UnzipPack(archive, updateDir)) {
            DimeLog().info("Failed to unzip update file %s", archive.c_str());
            // The first failure ends the run, because the records number the packs without gaps;
            // packs unpacked before it stay recorded.
            break;
        }
        DimeLog().info("Successed to unzip update file %s", archive.c_str());
        std::string note;
        GetNoteText(packFolder, note);
        notesText += note + "\r\n\r\n";
        ++last;
        profile::WriteProfileString(local, "UNZIP_DIRS", IndexedKey("SpDir", last - firstPack), packFolder);
        state.RecordWaiting(static_cast<int>(last - firstPack), name);
        // The archive goes last, once its folder is on record.
        DeleteFile(archive);
    }
    if (last < 0) {
        return false;
    }
    profile::WriteProfileInt(local, "UNZIP_DIRS", "Count", static_cast<int>(last - firstPack + 1));
    // LastSpIndex only rises here, whatever indexes a list gives.
    const int previous = profile::GetProfileInt(local, "LOCAL", "LastSpIndex", -1);
    profile::WriteProfileInt(local, "LOCAL", "LastSpIndex", std::max(previous, static_cast<int>(last)));
    return true;
}

// Cuts at the last dot but does not look at index 0: "a.b.zip" gives "a.b", while ".zip" stays
// whole and so cannot yield an empty folder name.
std::string ZTChkUpdFacade::GetSpDir(const std::string& archiveName) {
    for (std::size_t i = archiveName.size(); i-- > 1;) {
        if (archiveName[i] == '.') {
            return archiveName.substr(0, i);
        }
    }
    return archiveName;
}

void ZTChkUpdFacade::GetNoteText(const std::string& packFolder, std::string& note) {
    const std::string path = updateDir + packFolder + "/" + kNoteFile;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        // Only a plain file has a length: a folder of that name (a pack may bring one) reads as empty.
        struct stat st {};
        bool plain = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
        long length = plain && std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
        if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            // The extra zero byte ends the text for the length() call below, which also cuts a
            // note at its first zero byte.
            std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
            std::size_t got = std::fread(text.data(), 1, static_cast<std::size_t>(length), file);
            note.assign(text.data(), std::min(got, std::char_traits<char>::length(text.data())));
        }
        std::fclose(file);
    }
    DeleteFile(path);
}
