/*
 * Finds the cases of a catalogue by walking its two folder levels, group and then case, on disk at
 * each call. The positions it hands out depend on the listing order.
 */
#include "CatalogueListing.h"

#include <filesystem>

std::vector<Pathname> listEntries(const std::string& folder) {
    std::vector<Pathname> entries;
    for (Pathname& p : Pathname(folder).dirContents()) {
        const std::string name = p.file();
        if (name != "." && name != "..")
            entries.push_back(std::move(p));
    }
    return entries;
}

std::string routerKey(const std::string& fileName) {
    // Without a "$", find gives npos and substr returns the whole name; "R1$a.txt" gives "R1".
    return fileName.substr(0, fileName.find('$'));
}

namespace {

bool isCaseFolder(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    for (const char* part : {"/ConfigFile", "/RoutingTable", "/SimulationRoutingTable"})
        if (std::filesystem::is_directory(path + part, ec))
            return true;
    return false;
}

} // namespace

std::vector<CatalogueCase> listCases(const std::string& catalogueDir) {
    std::vector<CatalogueCase> cases;
    for (const Pathname& group : listEntries(catalogueDir)) {
        const std::string groupPath = catalogueDir + "/" + group.file();
        for (const Pathname& testCase : listEntries(groupPath)) {
            const std::string casePath = groupPath + "/" + testCase.file();
            if (isCaseFolder(casePath))
                cases.push_back({group.file(), testCase.file(), casePath, cases.size() + 1});
        }
    }
    return cases;
}
