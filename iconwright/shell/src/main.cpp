/*
 * Starts the symbol editor or exports pictures from the command line. main parses the options and
 * then takes one of two paths: RunExport writes pictures on Qt's offscreen platform, and RunEditor
 * shows the window, optionally saving a screenshot and closing. Each path creates its own
 * QApplication, so whatever must be settled before Qt starts, such as the platform or the display
 * check, comes first. In the runs without a person, a prompt counts as a failure and gives exit
 * status 1.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cli/CommandLine.h>
#include <ui/Display.h>
#include <ui/Message.h>
#include <ui/Resources.h>
#include <ui/Wnd.h>

#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CExportSizeDlg.h"
#include "iconwright_shell/CIconwrightApp.h"
#include "iconwright_shell/HeadlessPrompter.h"
#include "iconwright_shell/SymbolExport.h"

namespace {

struct Options {
    std::string library;
    std::string screenshot;
    unsigned exportId = 0;
    std::string state;
    std::string out;
    std::string exportAll;
    std::string format = "png";
    // 0 stands for the symbol's own size, as FrameForPicture treats it.
    int size = 0;
    // Set in main from the number of times --export was given, because an exportId of 0 does not
    // tell whether an id was named.
    bool exportOne = false;
};

// The parser keeps references to the fields of options and fills them while parsing, so options
// must outlive commandLine's parse.
void DescribeOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_option("--library", options.library, "edit the symbol library in DIR")
        ->option_text("DIR");
    auto* screenshot = commandLine
                           .add_option("--screenshot", options.screenshot,
                                       "save a picture of the main window as FILE (PNG) and close")
                           ->option_text("FILE");
    auto* exportOne =
        commandLine
            .add_option("--export", options.exportId,
                        "write symbol ID in the state --state to the picture --out, without a window")
            ->option_text("ID");
    auto* state =
        commandLine.add_option("--state", options.state, "the state to export (\"general\" ... \"Alarm\")")
            ->option_text("NAME")
            ->needs(exportOne);
    auto* out = commandLine.add_option("--out", options.out, "the picture to write: FILE.svg or FILE.png")
                    ->option_text("FILE")
                    ->needs(exportOne);
    // The need runs both ways: --state and --out are refused without --export, and --export
    // without either of them.
    exportOne->needs(state)->needs(out);
    auto* exportAll =
        commandLine
            .add_option(
                "--export-all", options.exportAll,
                "write every symbol in every state into DIR as <id>-<state>.png (or .svg), without a window")
            ->option_text("DIR")
            ->excludes(exportOne);
    commandLine
        .add_option("--format", options.format,
                    "the kind of picture --export-all writes: png (default) or svg")
        ->check(CLI::IsMember({"png", "svg"}))
        ->option_text("png|svg")
        ->needs(exportAll);
    commandLine
        .add_option("--size", options.size,
                    "export pictures N x N pixels with the symbol fitted (default: its own size)")
        ->check(cli::WholeNumber(CExportSizeDlg::kMinSize, CExportSizeDlg::kMaxSize))
        ->option_text("N");
    // A screenshot needs the editor window, which the export path does not open.
    screenshot->excludes(exportOne)->excludes(exportAll);
}

// Writes pictures without a window and without a display.
int RunExport(int argc, char** argv, const Options& options) {
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    ui::AddResourceModule(IconwrightResources());
    CIconwrightApp app;
    app.SetRegistryKey(CIconwrightApp::kRegistryKey);
    app.SetCommandLineLibrary(options.library);
    // Lives through the whole export, so that a question raised on the way is noticed in the
    // status below.
    HeadlessPrompter prompter(std::cerr);
    std::string folder;
    if (!app.GetStartLibraryFolder(folder)) {
        std::cerr << "iconwright: no symbol library folder: the program's path has no parent folder\n";
        return 1;
    }
    const int status = options.exportOne ? ExportOneSymbol(folder, options.exportId, options.state,
                                                           options.out, options.size, std::cout, std::cerr)
                                         : ExportAllSymbols(folder, options.exportAll, options.format,
                                                            options.size, std::cout, std::cerr);
    // Reads as (status != 0 || Prompted()) ? 1 : 0, so an export that succeeded but had to ask
    // something still fails.
    return status != 0 || prompter.Prompted() ? 1 : 0;
}

// Saves a picture of the main window once it is shown and closes it; `saved` tells whether that worked.
void ScheduleScreenshot(CIconwrightApp& app, const std::string& path, bool& saved) {
    // The path is copied, but app and saved are captured by reference and must live until the
    // timer fires. RunEditor ensures this by keeping both on its stack while Run handles events.
    QTimer::singleShot(700, [&app, path, &saved] {
        if (!app.m_pMainWnd) {
            // saved stays false here, so RunEditor returns 1.
            return;
        }
        saved = app.m_pMainWnd->GetWidget()->grab().save(QString::fromStdString(path), "PNG");
        if (saved) {
            std::printf("screenshot written to %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "iconwright: cannot write %s\n", path.c_str());
        }
        // Sent after a failed save too, so that the window does not stay open with nobody there to
        // close it.
        app.m_pMainWnd->SendMessage(ui::WM_CLOSE);
    });
}

// The editor; with --screenshot a run without a person that ends with status 1 when anything went wrong.
int RunEditor(int argc, char** argv, const Options& options) {
    QApplication qt(argc, argv);
    ui::AddResourceModule(IconwrightResources());
    CIconwrightApp app;
    app.SetCommandLineLibrary(options.library);
    if (options.screenshot.empty()) {
        return app.Run();
    }
    app.SetRemembering(false);
    HeadlessPrompter prompter(std::cerr);
    bool saved = false;
    // Scheduled before Run, since the timer needs the event loop that Run provides and Run does
    // not return until the editor ends.
    ScheduleScreenshot(app, options.screenshot, saved);
    const int status = app.Run();
    return status != 0 || !saved || prompter.Prompted() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "The symbol editor, on the symbol library in the Resource/ folder beside the program's "
        "folder (bin/../Resource/), the library named by --library or the one used last.",
        "iconwright");
    Options options;
    DescribeOptions(commandLine, options);
    // Any value other than kRun is already the exit status of a finished program.
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun) {
        return status;
    }
    options.exportOne = commandLine.count("--export") > 0;
    if (options.exportOne || !options.exportAll.empty()) {
        return RunExport(argc, argv, options);
    }
    // Checked after the export branch, which needs no display, and before RunEditor creates a
    // QApplication, which would abort the program if it could not reach one.
    if (!ui::RequireDisplay("iconwright",
                            "without one, run it as QT_QPA_PLATFORM=offscreen iconwright --screenshot FILE",
                            std::cerr)) {
        return cli::kUsageError;
    }
    return RunEditor(argc, argv, options);
}
