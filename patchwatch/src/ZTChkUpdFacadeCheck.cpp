// The version check and the pack download of ZTChkUpdFacade.
#include "patchwatch/ZTChkUpdFacade.h"

#include "BodyLimit.h"
#include "DimeLog.h"
#include "FileSystem.h"
#include "ListSignature.h"
#include "Signature.h"
#include "SignedPackDownload.h"
#include "SignedServerList.h"
#include "UpdateFiles.h"
#include "UpdateServerConnection.h"
#include "UpdateState.h"

#include <durable/FileSync.h>
#include <log4cpp/Category.hh>
#include <profile/Profile.h>

using namespace patchwatch;

namespace {

// The installed product version, LOCAL/version of update_local.ini.
std::string productVersion(const std::string& updateDir) {
    return profile::GetProfileString(updateDir + kLocalIni, "LOCAL", "version", "", kShortValue);
}

// The server path of this installation's pack folder: SP_DIRS/<version> of the fetched sp_dirs.ini.
std::string versionFolder(const std::string& updateDir) {
    return profile::GetProfileString(updateDir + kSpDirsIni, "SP_DIRS", productVersion(updateDir), "",
                                     kShortValue);
}

std::string serverName(const std::string& updateDir) {
    return profile::GetProfileString(updateDir + kLocalIni, "LOCAL", "www_server", "", kShortValue);
}

// Connects to the server of update_local.ini; an https server is vouched for by the installation's
// conf/update_ca.pem alone when it has one.
bool openServer(UpdateServerConnection& connection, const std::string& updateDir,
                const std::string& targetDir) {
    const std::string caFile = targetDir + kServerCaFile;
    return connection.Open(serverName(updateDir), PathExists(caFile) ? caFile : "");
}

// Fetches a server settings file, no longer than a list may be.
bool fetch(UpdateServerConnection& connection, const std::string& requestPath, const std::string& localFile) {
    BodyLimit limit;
    limit.maximum = kMaxListBytes;
    limit.maximumSource = "a server settings file may have";
    if (!connection.GetFile(requestPath, localFile, nullptr, &limit)) {
        if (!limit.refusal.empty()) {
            DimeLog().info("Refused server file %s: %s.", requestPath.c_str(), limit.refusal.c_str());
        }
        DimeLog().info("Failed to download server file %s", requestPath.c_str());
        connection.Close();
        return false;
    }
    DimeLog().info("Successed to download server file %s", requestPath.c_str());
    return true;
}

// The publisher whose signature the list and every pack must carry, read from the installation before any
// server file is fetched (so no pack can bring the key that checks it). Empty when the installation trusts
// none (logged when `noticeUnverified`); false when its key file is there but holds no key.
bool readTrustedKey(const std::string& targetDir, std::string& key, bool noticeUnverified) {
    const std::string path = targetDir + kTrustedKeyFile;
    key.clear();
    if (!PathExists(path)) {
        if (noticeUnverified) {
            DimeLog().info("Update files are not verified: no trusted publisher key in %s.", path.c_str());
        }
        return true;
    }
    if (ReadKeyFile(path, kPublicKeyBytes, key)) {
        return true;
    }
    DimeLog().info("Failed to read the trusted publisher key %s, no update file is downloaded.",
                   path.c_str());
    return false;
}

// Fetches the version folder's update_server.ini into the update folder, verified when there is a key.
bool fetchServerList(UpdateServerConnection& connection, const std::string& folder,
                     const std::string& updateDir, const std::string& key) {
    const std::string requestPath = folder + "/" + kServerIni;
    return key.empty() ? fetch(connection, requestPath, updateDir + kServerIni)
                       : GetSignedServerList(connection, requestPath, productVersion(updateDir), folder,
                                             updateDir, key);
}

// Fetches pack `name` into the update folder, verified when there is a key.
bool fetchPack(UpdateServerConnection& connection, const std::string& requestPath,
               const std::string& updateDir, const std::string& name, const std::string& key,
               BodyLimit& limit) {
    return key.empty() ? connection.GetFile(requestPath, updateDir + name, nullptr, &limit)
                       : GetSignedPack(connection, requestPath, updateDir, name, key, &limit);
}

// The lengths pack `index` may have: exactly its Sp<n>Length of the list when given, else up to
// max_pack_mb of update_local.ini (default 4096). Empty, or why the list's length cannot be used.
std::string packLimit(const std::string& updateDir, long long index, BodyLimit& limit) {
    constexpr int kDefaultMaxPackMb = 4096;
    const profile::Profile list(updateDir + kServerIni);
    const std::string key = IndexedKey("Sp", index) + "Length";
    if (list.HasKey("Service_Packs", key)) {
        return ParseWholeNumber(list.GetString("Service_Packs", key, "", kShortValue), limit.exact)
                   ? ""
                   : "its length " + key + " in the list is not a whole number";
    }
    int megabytes = profile::GetProfileInt(updateDir + kLocalIni, "LOCAL", "max_pack_mb", kDefaultMaxPackMb);
    limit.maximum = static_cast<long long>(megabytes > 0 ? megabytes : kDefaultMaxPackMb) << 20;
    return "";
}

// Why pack `name` at `index` is not requested at all: empty when it may be.
std::string packRefusal(const std::string& updateDir, long long index, const std::string& name,
                        BodyLimit& limit) {
    std::string reason = PackNameRefusal(name);
    if (reason.empty() && UpdateState(updateDir).WasApplied(name)) {
        reason = "it was applied before (a downgrade)";
    }
    return reason.empty() ? packLimit(updateDir, index, limit) : reason;
}

// Removes what an interrupted check or download left in the update folder: the temporary files of the two
// server settings files and of the packs the local update_server.ini names, with their signatures. Nothing
// else is touched.
void removeDownloadLeftovers(const std::string& updateDir) {
    durable::RemoveLeftover(updateDir + kSpDirsIni);
    durable::RemoveLeftover(updateDir + kServerIni);
    const profile::Profile server(updateDir + kServerIni);
    for (const std::string& key : server.GetKeys("Service_Packs")) {
        const std::string name = server.GetString("Service_Packs", key, "", kLongValue);
        if (PackNameRefusal(name).empty()) {
            durable::RemoveLeftover(updateDir + name);
            durable::RemoveLeftover(updateDir + name + kPackSignatureSuffix);
        }
    }
}

} // namespace

bool ZTChkUpdFacade::Check(int& firstPack, int& lastPack) {
    removeDownloadLeftovers(updateDir);
    const std::string local = updateDir + kLocalIni;
    if (profile::GetProfileInt(local, "UNZIP_DIRS", "Count", 0) > 0) {
        DimeLog().info("Need to use downloaded update packages before checking other updates.");
        return false;
    }
    std::string key;
    if (!readTrustedKey(targetDir, key, false)) {
        return false;
    }
    UpdateServerConnection connection;
    if (!openServer(connection, updateDir, targetDir)) {
        DimeLog().info("Failed to connected to Auto Update server.");
        return false;
    }
    std::string root = profile::GetProfileString(local, "LOCAL", "www_root", "Updates", kShortValue);
    if (!fetch(connection, "/" + root + "/" + kSpDirsIni, updateDir + kSpDirsIni)) {
        return false;
    }
    std::string folder = versionFolder(updateDir);
    DimeLog().info("Get WorkStaion Version Dir: %s .", folder.c_str());
    if (!fetchServerList(connection, folder, updateDir, key)) {
        connection.Close();
        return false;
    }
    // Index arithmetic wraps like the 32-bit integers it stands for.
    long long first = profile::GetProfileInt(local, "LOCAL", "LastSpIndex", -1) + 1LL;
    long long last = profile::GetProfileInt(updateDir + kServerIni, "Service_Packs", "Count", 0) - 1LL;
    firstPack = static_cast<int>(first);
    lastPack = static_cast<int>(last);
    DimeLog().info("Need to update file packages from %d to %d", firstPack, lastPack);
    connection.Close();
    return firstPack <= lastPack;
}

bool ZTChkUpdFacade::Download(int firstPack, int lastPack) {
    UpdateServerConnection connection;
    if (!openServer(connection, updateDir, targetDir)) {
        return false;
    }
    std::string packKey;
    if (!readTrustedKey(targetDir, packKey, true)) {
        connection.Close();
        return false;
    }
    const std::string prefix = versionFolder(updateDir) + "/";
    bool arrived = false;
    for (long long i = firstPack; i <= lastPack; ++i) {
        std::string name = profile::GetProfileString(updateDir + kServerIni, "Service_Packs",
                                                     IndexedKey("Sp", i), "", kLongValue);
        std::string requestPath = prefix + name;
        // A name that is not a plain file name would be stored outside the update folder, and one of the
        // folder's own files would be replaced.
        BodyLimit limit;
        std::string refusal = packRefusal(updateDir, i, name, limit);
        if (!refusal.empty() || !fetchPack(connection, requestPath, updateDir, name, packKey, limit)) {
            if (refusal.empty()) {
                refusal = limit.refusal;
            }
            if (!refusal.empty()) {
                DimeLog().info("Refused update file %s: %s.", requestPath.c_str(), refusal.c_str());
            }
            DimeLog().info("Failed to download update file %s", requestPath.c_str());
            break;
        }
        DimeLog().info("Successed to download update file %s", requestPath.c_str());
        downloadedPacks.push_back(name);
        arrived = true;
    }
    connection.Close();
    return arrived;
}
