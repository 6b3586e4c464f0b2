#include "CDiffhoundApp.h"
#include "CDiffhoundDlg.h"
#include "CommandLineRun.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <ui/Resources.h>

#include <QApplication>

#include <cstring>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0)
        return runCatalogueFromCommandLine(argv[2], std::cout, std::cerr);
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << "usage: diffhound [FOLDER]\n       diffhound --run FOLDER\n";
        return 2;
    }
    const std::string catalogue = argc == 2 ? argv[1] : std::string();
    QApplication qt(argc, argv);
    ui::AddResourceModule(DiffhoundResources());
    CDiffhoundApp app(catalogue.empty() ? CDiffhoundDlg::DefaultCatalogueDir() : catalogue);
    app.Run();
    return 0;
}
