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
#include "iconwright_shell/CIconwrightApp.h"

namespace {

// With "--screenshot <file.png>" the program saves a picture of its main window once it is shown and
// closes again (used by the demo, which runs without a display).
void ScheduleScreenshot(CIconwrightApp& app, const std::string& path) {
    QTimer::singleShot(700, [&app, path] {
        if (!app.m_pMainWnd) {
            return;
        }
        const bool saved = app.m_pMainWnd->GetWidget()->grab().save(QString::fromStdString(path), "PNG");
        std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "screenshot written to" : "cannot write",
                     path.c_str());
        app.m_pMainWnd->SendMessage(ui::WM_CLOSE);
    });
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "The symbol editor, on the symbol library in the Resource/ folder beside the program's folder "
        "(bin/../Resource/).",
        "iconwright");
    std::string screenshot;
    commandLine
        .add_option("--screenshot", screenshot, "save a picture of the main window as FILE (PNG) and close")
        ->option_text("FILE");
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun) {
        return status;
    }
    if (!ui::RequireDisplay("iconwright",
                            "without one, run it as QT_QPA_PLATFORM=offscreen iconwright --screenshot FILE",
                            std::cerr)) {
        return cli::kUsageError;
    }
    QApplication qt(argc, argv);
    ui::AddResourceModule(IconwrightResources());
    CIconwrightApp app;
    if (!screenshot.empty()) {
        ScheduleScreenshot(app, screenshot);
    }
    return app.Run();
}
