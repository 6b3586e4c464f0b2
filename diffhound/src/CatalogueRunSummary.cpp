// The catalogue summary: the failing cases of every group, counted from the case summaries.
#include "CatalogueListing.h"
#include "CatalogueRun.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr size_t kLineBuffer = 256; // lines are read at most 255 characters at a time

// True when the case summary opens and holds a "Fail to compare" line.
bool caseFailed(const std::string& summaryPath) {
    std::FILE* file = std::fopen(summaryPath.c_str(), "rb");
    if (!file)
        return false;
    char line[kLineBuffer];
    bool failed = false;
    while (!failed && std::fgets(line, sizeof line, file))
        failed = std::strstr(line, "Fail to compare") != nullptr;
    std::fclose(file);
    return failed;
}

} // namespace

int CatalogueRun::WriteCatalogueSummary() {
    if (catalogueDir.empty())
        return -1; // no folder given: the summary would land in the file system's root
    std::ofstream out(catalogueDir + "/SummaryResult.txt", std::ios::binary | std::ios::trunc);
    if (!out)
        return -1;
    int total = 0;
    for (const Pathname& group : listEntries(catalogueDir)) {
        if (group.isFile())
            continue;
        const std::string g = group.file();
        int failing = 0;
        for (const Pathname& testCase : listEntries(catalogueDir + "/" + g)) {
            const std::string k = testCase.file();
            if (!caseFailed(catalogueDir + "/" + g + "/" + k + "/" + k + "Summary.txt"))
                continue;
            ++total;
            if (++failing == 1)
                out << "---The  \"" << g << "\"  Catalogue total has compare fail files as follows:---"
                    << '\n';
            out << "****** " << k << " ******" << '\n';
        }
        out << "--------The  \"" << g << "\"  Catalogue total has " << failing
            << " compare fail files!--------" << '\n'
            << '\n'
            << '\n';
    }
    out << "########## The " << catalogueDir << " Catalogue total has " << total
        << " compare fail files! ##########" << '\n';
    out.flush();
    return out ? total : -1;
}
