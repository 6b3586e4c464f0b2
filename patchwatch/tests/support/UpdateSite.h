#pragma once

#include "FacadeProbe.h"
#include "RawUpdateServer.h"
#include "ZipBuilder.h"
#include "testsupport/TempFolder.h"

#include "ListSignature.h"
#include "Signature.h"

#include <string>
#include <vector>

namespace testsupport {

// An update folder, a target folder and a loopback update server serving a folder tree, all in one
// temporary folder, with a facade set up on the two folders.
class UpdateSite {
public:
    UpdateSite()
        : updateDir(temp.Folder("update")), targetDir(temp.Folder("target")),
          serverRoot(temp.Folder("server")), server(serverRoot) {
        facade.SetUpdateDir(updateDir);
        facade.SetTargetDir(targetDir);
    }

    // Writes update_local.ini pointing at the loopback server, with `extra` lines appended to [LOCAL]
    // and `sections` after it.
    void WriteLocal(const std::string& extra = "version=7.1\r\n", const std::string& sections = "") {
        WriteFile(updateDir + "update_local.ini",
                  "[LOCAL]\r\nwww_server=" + server.Address() + "\r\n" + extra + sections);
    }
    // Publishes sp_dirs.ini (version 7.1 -> /packs/v71) and update_server.ini listing `packs` with
    // Sequence `sequence` and an Expires time far ahead, signed when a publisher is trusted.
    void Publish(const std::vector<std::string>& packs, int firstIndex = 0, long long sequence = 1) {
        WriteFile(serverRoot + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
        std::string list = "[Service_Info]\r\nStartExe=Zentrilo.exe\r\nSequence=" + std::to_string(sequence) +
                           "\r\nExpires=2099-12-31T00:00:00Z\r\n[Service_Packs]\r\nCount=" +
                           std::to_string(firstIndex + static_cast<int>(packs.size())) + "\r\n";
        for (std::size_t i = 0; i < packs.size(); ++i) {
            list += "Sp" + std::to_string(firstIndex + static_cast<int>(i)) + "=" + packs[i] + "\r\n";
        }
        PublishList(list);
    }
    // Serves `list` as /packs/v71/update_server.ini, signed when a publisher is trusted.
    void PublishList(const std::string& list) {
        WriteFile(serverRoot + kServedList, list);
        if (!publisherSecretKey.empty()) {
            SignList(publisherSecretKey);
        }
    }
    // Signs the served list with `secretKey` as the list of product `version` in version folder `folder`.
    void SignList(const std::string& secretKey, const std::string& version = "7.1",
                  const std::string& folder = "/packs/v71") {
        std::string signature;
        patchwatch::SignServerList(ReadFile(serverRoot + kServedList), version, folder, secretKey, signature);
        WriteFile(serverRoot + kServedList + ".sig", patchwatch::EncodeBase64(signature) + "\n");
    }
    // The target trusts a new publisher, whose key signs every list published from now on.
    void TrustPublisher() {
        patchwatch::MakeKeyPair(publisherPublicKey, publisherSecretKey);
        WriteFile(targetDir + "conf/trusted_publisher.pub",
                  patchwatch::EncodeBase64(publisherPublicKey) + "\n");
        if (Exists(serverRoot + kServedList)) {
            SignList(publisherSecretKey);
        }
    }
    // Puts a pack archive on the server.
    bool PublishPack(const std::string& name, const std::vector<ZipEntry>& entries) {
        std::filesystem::create_directories(serverRoot + "packs/v71");
        return MakeZip(serverRoot + "packs/v71/" + name, entries);
    }

    static constexpr const char* kServedList = "packs/v71/update_server.ini";

    TempFolder temp;
    std::string publisherPublicKey, publisherSecretKey;
    std::string updateDir;
    std::string targetDir;
    std::string serverRoot;
    RawUpdateServer server;
    FacadeProbe facade;
};

} // namespace testsupport
