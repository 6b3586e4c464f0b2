#include "CDiffhoundApp.h"
#include "CDiffhoundDlg.h"
#include "CommandLineRun.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <cli/CommandLine.h>
#include <ui/Display.h>
#include <ui/Resources.h>

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    CLI::App commandLine(
        "Floods every case of a catalogue and compares the simulated routing tables with the live ones.",
        "diffhound");
    std::string catalogue, runFolder;
    CLI::Option* folder =
        commandLine.add_option("FOLDER", catalogue, "the catalogue the dialog opens on")->option_text(" ");
    commandLine.add_option("--run", runFolder, "run the catalogue FOLDER without a window")
        ->option_text("FOLDER")
        ->excludes(folder);
    commandLine.footer(
        "\nWithout FOLDER the dialog opens on \"Simulation Test\" on the desktop; the dialog needs a "
        "display.\n"
        "--run writes the same summary files as the dialog and reports each case: equal, differs (with the\n"
        "routes that differ) or not compared. Exit status: 0 when every case was compared and is equal,\n"
        "1 when a case differs or was not compared, 2 for a usage error or a missing folder.");
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    if (commandLine.count("--run"))
        return runCatalogueFromCommandLine(runFolder, std::cout, std::cerr);
    if (!ui::RequireDisplay("diffhound", "without one, run diffhound --run FOLDER", std::cerr))
        return cli::kUsageError;
    QApplication qt(argc, argv);
    ui::AddResourceModule(DiffhoundResources());
    CDiffhoundApp app(catalogue.empty() ? CDiffhoundDlg::DefaultCatalogueDir() : catalogue);
    app.Run();
    return 0;
}
