#pragma once

#include "FacadeProbe.h"
#include "RawUpdateServer.h"
#include "ZipBuilder.h"
#include "testsupport/TempFolder.h"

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
    // Publishes sp_dirs.ini (version 7.1 -> /packs/v71) and update_server.ini listing `packs`.
    void Publish(const std::vector<std::string>& packs, int firstIndex = 0) {
        WriteFile(serverRoot + "Updates/sp_dirs.ini", "[SP_DIRS]\r\n7.1=/packs/v71\r\n");
        std::string list = "[Service_Info]\r\nStartExe=Zentrilo.exe\r\n[Service_Packs]\r\nCount=" +
                           std::to_string(firstIndex + static_cast<int>(packs.size())) + "\r\n";
        for (std::size_t i = 0; i < packs.size(); ++i) {
            list += "Sp" + std::to_string(firstIndex + static_cast<int>(i)) + "=" + packs[i] + "\r\n";
        }
        WriteFile(serverRoot + "packs/v71/update_server.ini", list);
    }
    // Puts a pack archive on the server.
    bool PublishPack(const std::string& name, const std::vector<ZipEntry>& entries) {
        std::filesystem::create_directories(serverRoot + "packs/v71");
        return MakeZip(serverRoot + "packs/v71/" + name, entries);
    }

    TempFolder temp;
    std::string updateDir;
    std::string targetDir;
    std::string serverRoot;
    RawUpdateServer server;
    FacadeProbe facade;
};

} // namespace testsupport
