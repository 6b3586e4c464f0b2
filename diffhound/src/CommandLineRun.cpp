#include "CommandLineRun.h"

#include "CatalogueRun.h"

#include <filesystem>
#include <fstream>
#include <ostream>

int runCatalogueFromCommandLine(const std::string& catalogueDir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(catalogueDir, ec)) {
        err << "diffhound: " << catalogueDir << " is not a folder\n";
        return 1;
    }
    CatalogueRun run;
    run.catalogueDir = catalogueDir;
    run.FloodCatalogue();
    const int failing = run.CompareCatalogue();
    if (failing < 0) {
        err << "diffhound: cannot write " << catalogueDir << "/SummaryResult.txt\n";
        return 1;
    }
    std::ifstream summary(catalogueDir + "/SummaryResult.txt", std::ios::binary);
    out << summary.rdbuf();
    out.flush();
    return failing == 0 ? 0 : 1;
}
