// The version check and the pack download of ZTChkUpdFacade.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"
#include "FileSystem.h"
#include "Signature.h"
#include "SignedPackDownload.h"
#include "UpdateFiles.h"
#include "UpdateServerConnection.h"

#include <durable/FileSync.h>
#include <log4cpp/Category.hh>
#include <profile/Profile.h>

using namespace patchwatch;

namespace {

// The server path of this installation's pack folder: SP_DIRS/<version> of the fetched sp_dirs.ini.
std::string versionFolder(const std::string& updateDir) {
    std::string version =
        profile::GetProfileString(updateDir + kLocalIni, "LOCAL", "version", "", kShortValue);
    return profile::GetProfileString(updateDir + kSpDirsIni, "SP_DIRS", version, "", kShortValue);
}

std::string serverName(const std::string& updateDir) {
    return profile::GetProfileString(updateDir + kLocalIni, "LOCAL", "www_server", "", kShortValue);
}

bool fetch(UpdateServerConnection& connection, const std::string& requestPath, const std::string& localFile) {
    if (!connection.GetFile(requestPath, localFile)) {
        DimeLog().info("Failed to download server file %s", requestPath.c_str());
        connection.Close();
        return false;
    }
    DimeLog().info("Successed to download server file %s", requestPath.c_str());
    return true;
}

// The publisher whose signature every pack must carry, read from the installation before any pack is
// fetched (so no pack can bring the key that checks it). Empty, logged, when the installation trusts
// none; false when its key file is there but holds no key.
bool readPackKey(const std::string& targetDir, std::string& key) {
    const std::string path = targetDir + kTrustedKeyFile;
    key.clear();
    if (!PathExists(path)) {
        DimeLog().info("Update files are not verified: no trusted publisher key in %s.", path.c_str());
        return true;
    }
    if (ReadKeyFile(path, kPublicKeyBytes, key)) {
        return true;
    }
    DimeLog().info("Failed to read the trusted publisher key %s, no update file is downloaded.",
                   path.c_str());
    return false;
}

// Fetches pack `name` into the update folder, verified when there is a key.
bool fetchPack(UpdateServerConnection& connection, const std::string& requestPath,
               const std::string& updateDir, const std::string& name, const std::string& key) {
    return key.empty() ? connection.GetFile(requestPath, updateDir + name)
                       : GetSignedPack(connection, requestPath, updateDir, name, key);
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
        if (IsPlainName(name)) {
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
    UpdateServerConnection connection;
    if (!connection.Open(serverName(updateDir))) {
        DimeLog().info("Failed to connected to Auto Update server.");
        return false;
    }
    std::string root = profile::GetProfileString(local, "LOCAL", "www_root", "Updates", kShortValue);
    if (!fetch(connection, "/" + root + "/" + kSpDirsIni, updateDir + kSpDirsIni)) {
        return false;
    }
    std::string folder = versionFolder(updateDir);
    DimeLog().info("Get WorkStaion Version Dir: %s .", folder.c_str());
    if (!fetch(connection, folder + "/" + kServerIni, updateDir + kServerIni)) {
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
    if (!connection.Open(serverName(updateDir))) {
        return false;
    }
    std::string packKey;
    if (!readPackKey(targetDir, packKey)) {
        connection.Close();
        return false;
    }
    const std::string prefix = versionFolder(updateDir) + "/";
    bool arrived = false;
    for (long long i = firstPack; i <= lastPack; ++i) {
        std::string name = profile::GetProfileString(updateDir + kServerIni, "Service_Packs",
                                                     IndexedKey("Sp", i), "", kLongValue);
        std::string requestPath = prefix + name;
        // A name that is not a plain file name would be stored outside the update folder.
        if (!IsPlainName(name) || !fetchPack(connection, requestPath, updateDir, name, packKey)) {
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
