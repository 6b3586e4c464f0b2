/*
 * Parses the command line, checks for a display and runs the application. Both checks come before
 * QApplication, which ends the process itself when it finds no display.
 */
#include <QApplication>

#include <cli/CommandLine.h>
#include <ui/Display.h>

#include <iostream>

#include "CTermbenchApp.h"

int main(int argc, char** argv) {
    CLI::App commandLine(
        "The terminal-session test host; its test devices and logins are read from termbench.ini "
        "beside the program or in the user's configuration folder.",
        "termbench");
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    if (!ui::RequireDisplay("termbench",
                            "without one, set QT_QPA_PLATFORM=offscreen to run it invisibly (./run demo "
                            "saves pictures of its windows)",
                            std::cerr))
        return cli::kUsageError;
    // Declared before the application object, so Qt is destroyed after it.
    QApplication qt(argc, argv);
    CTermbenchApp app;
    return app.Run();
}
