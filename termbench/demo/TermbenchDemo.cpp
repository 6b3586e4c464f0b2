// Drives Termbench on the offscreen platform as a user would, against the loopback devices of the sample
// configuration that it starts and ends itself, and saves pictures of its windows:
// termbench-demo <termbench.ini> <shellpane.ini> <output folder>
#include <cli/CommandLine.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CMainFrame.h"
#include "CTermbenchApp.h"
#include "TermbenchLab.h"
#include "TestConfig.h"
#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/ShellpaneSettings.h"
#include "shellpane_lab/LabWait.h"
#include "termbench_resources/Resource.h"

namespace {

// Handles pending events first so that the picture shows the window's current state. A null
// window, or one without a widget, counts as not saved.
bool save(ui::Wnd* wnd, const std::string& path) {
    QApplication::processEvents();
    bool saved = wnd && wnd->GetWidget() && wnd->GetWidget()->grab().save(QString::fromStdString(path));
    std::printf("%s %s\n", saved ? "saved" : "could not save", path.c_str());
    return saved;
}

// A session is settled when its screen has a line ending in "#", the prompt, or when it has closed
// or has no device; without those last two, a failed session would be waited on in vain.
bool settled(const CShellpaneFrameWnd& wnd) {
    using shellpane::SessionState;
    std::string screen = shellpane::lab::ScreenOf(wnd);
    return wnd.GetState() == SessionState::Closed || wnd.GetState() == SessionState::NoDevice ||
           screen.find("#\n") != std::string::npos;
}

// Prints the session's caption and screen.
void show(const char* item, CShellpaneFrameWnd* wnd) {
    std::printf("%s opened \"%s\":\n", item, wnd->GetWindowText().c_str());
    std::string screen = shellpane::lab::ScreenOf(*wnd);
    // Cuts a run of line ends at the bottom down to one: "R5#\n\n\n" becomes "R5#\n".
    while (!screen.empty() && screen.back() == '\n' && screen.size() > 1 && screen[screen.size() - 2] == '\n')
        screen.pop_back();
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
        std::printf("  | %s\n", screen.substr(start, end - start).c_str());
}

// Types a command line into the session's terminal and waits for the prompt that follows it.
void type(CShellpaneFrameWnd* wnd, const std::string& line) {
    wnd->Type(line + "\r");
    shellpane::lab::WaitUntil([&] {
        std::string screen = shellpane::lab::ScreenOf(*wnd);
        // Looks for the last place the command appears and accepts only a prompt after it, since
        // the prompt it was typed at would otherwise end the wait at once.
        std::size_t typed = screen.rfind(line);
        return typed != std::string::npos && screen.find("#\n", typed) != std::string::npos;
    });
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Drives Termbench offscreen with the test configuration CONFIG against loopback devices "
        "and the session settings SETTINGS, and saves pictures of its windows in OUTPUT.",
        "termbench-demo");
    std::string configPath, settingsPath, output;
    commandLine.add_option("CONFIG", configPath, "the test configuration (termbench.ini)")->required();
    commandLine.add_option("SETTINGS", settingsPath, "the session settings (shellpane.ini)")->required();
    commandLine.add_option("OUTPUT", output, "the folder the pictures go to")->required();
    // Anything but kRun is the exit status, and the demo ends here.
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    QApplication qt(argc, argv);
    std::string out = output + "/";
    std::string work = out + "demo/termbench/";
    // Empties only the demo's own subfolder, not the pictures beside it. copy_file fails on an
    // existing target, so the copy left by the last run has to go first.
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::copy_file(settingsPath, work + "shellpane.ini");
    // The settings come from the copy, so the file named on the command line is not the one in
    // use.
    shellpane::ShellpaneSettings::Use(shellpane::ShellpaneSettings::Load(work + "shellpane.ini"));

    TestConfig config;
    std::string error;
    TermbenchLab lab;
    // Load must come first, as Start reads the endpoints and logins from config. The devices are
    // then up before a session tries to connect.
    if (!config.Load(configPath, error) ||
        !lab.Start(config, shellpane::ShellpaneSettings::Current(), work + "keys", error)) {
        std::fprintf(stderr, "termbench-demo: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : lab.Describe())
        std::printf("lab: %s\n", line.c_str());

    // New host keys are accepted as a user would, and each question is shown.
    ui::ScriptedPrompter prompter;
    int failures = 0;
    {
        // This scope ends the application before the lab stops, so the devices stay up while its
        // windows exist.
        CTermbenchApp app;
        if (!app.InitInstance())
            return 1;
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        frame->SetTestConfigPaths({configPath});
        const std::pair<unsigned, const char*> items[] = {
            {ID_TEST_NAMED_UNNAMED, "New CShellpaneFrameWnd(Null,5,5)"},
            {ID_TEST_NAMED_R1, "New CShellpaneFrameWnd(Null,0,0)"},
            {ID_TEST_DIRECT, "Direct"},
            {ID_TEST_APPLIANCE_PROXY, "ApplianceProxy"},
            {ID_TEST_STEP_THROUGH, "StepThrough"},
        };
        for (const auto& [id, item] : items) {
            frame->RouteCommand(id);
            // Takes the newest session to be the one that the command just opened.
            CShellpaneFrameWnd* session = CShellpaneFrameWnd::GetAll().back();
            shellpane::lab::WaitUntil([session] { return settled(*session); });
            // Only this session gets a command, typed after the first prompt and before its screen
            // is printed and pictured.
            if (id == ID_TEST_DIRECT)
                type(session, "show ip interface brief");
            show(item, session);
            // A closed session adds one failure; one with no device does not.
            failures += session->GetState() == shellpane::SessionState::Closed;
            if (id == ID_TEST_DIRECT)
                failures += !save(session, out + "termbench-session.png");
            if (id == ID_TEST_STEP_THROUGH)
                failures += !save(session, out + "termbench-stepthrough.png");
        }
        // Shows the first line of each question; without a line end, find gives npos and substr
        // takes the whole text.
        for (const ui::ScriptedPrompter::Record& record : prompter.Records())
            std::printf("asked: %s\n", record.text.substr(0, record.text.find('\n')).c_str());

        frame->RouteCommand(ID_TEST_AUTO_IP_ACCOUNTING);
        CAutoIpAccountingConfigDlg* dialog = frame->GetAccountingDialog();
        // The OK button becoming enabled is the sign that the results can be read.
        shellpane::lab::WaitUntil([dialog] { return dialog->GetDlgItem(ui::IDOK)->isEnabled(); });
        for (const auto& router : dialog->GetResults().Routers())
            std::printf("router %s: %zu entries\n", router.router.c_str(), router.rows.size());
        std::printf("interface in use: %s\n", dialog->GetResults().HighlightedInterface().c_str());
        std::printf("%s\n", dialog->GetStateText().c_str());
        failures += !dialog->GetResults().IsComplete();
        failures += !save(dialog, out + "termbench-accounting.png");

        frame->MoveWindow(0, 0, 640, 400, true);
        failures += !save(frame, out + "termbench-main.png");
        frame->DestroyWindow();
        app.ExitInstance();
    }
    lab.Stop();
    // The count covers closed sessions, unsaved pictures and incomplete accounting results; one is
    // enough for exit status 1.
    return failures == 0 ? 0 : 1;
}
