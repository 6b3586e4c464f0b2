#include "CatalogueListing.h"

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
    return fileName.substr(0, fileName.find('$'));
}
