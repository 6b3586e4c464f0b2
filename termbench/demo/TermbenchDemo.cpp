// Drives Termbench on the offscreen platform as a user would and saves pictures of its windows:
// termbench-demo <termbench.ini> <output folder>
#include <cli/CommandLine.h>
#include <ui/Message.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <sstream>
#include <string>

#include "CMainFrame.h"
#include "CTermbenchApp.h"
#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/IpAccountingMessages.h"
#include "termbench_resources/Resource.h"

namespace {

bool save(ui::Wnd* wnd, const std::string& path) {
    QApplication::processEvents();
    bool saved = wnd && wnd->GetWidget() && wnd->GetWidget()->grab().save(QString::fromStdString(path));
    std::printf("%s %s\n", saved ? "saved" : "could not save", path.c_str());
    return saved;
}

// What an accounting run sends while it collects from two routers.
void sendAccountingRun(CMainFrame* frame) {
    auto post = [frame](ui::UINT message, void* w, void* l) {
        ui::SendMessage(frame, message, reinterpret_cast<ui::WPARAM>(w), reinterpret_cast<ui::LPARAM>(l));
    };
    std::stringstream output;
    output << "   Source           Destination              Packets               Bytes\n"
              " 192.168.10.21    192.168.20.7                    42                5040\n"
              " 192.168.10.22    192.168.20.7                     7                 588\n"
              "\nAccounting data age is 3\n";
    post(WM_IPACCT_HIGHLIGHT, new std::string("r1"), new std::string("Ethernet0/0"));
    post(WM_IPACCT_RESULT, new std::string("r1"), &output);
    output << " 10.10.1.5        10.10.2.9                      12                1440\n";
    post(WM_IPACCT_HIGHLIGHT, new std::string("r2"), new std::string("Serial1/0"));
    post(WM_IPACCT_RESULT, new std::string("r2"), &output);
    post(WM_IPACCT_COMPLETE, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Drives Termbench offscreen with the test configuration CONFIG and saves pictures of "
        "its windows in OUTPUT.",
        "termbench-demo");
    std::string config, output;
    commandLine.add_option("CONFIG", config, "the test configuration (termbench.ini)")->required();
    commandLine.add_option("OUTPUT", output, "the folder the pictures go to")->required();
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    QApplication qt(argc, argv);
    std::string out = output + "/";
    int failures = 0;
    {
        CTermbenchApp app;
        if (!app.InitInstance())
            return 1;
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        frame->SetTestConfigPaths({config});

        frame->RouteCommand(ID_TEST_APPLIANCE_PROXY);
        CShellpaneFrameWnd* session = CShellpaneFrameWnd::GetAll().back();
        std::printf("ApplianceProxy opened \"%s\":\n", session->GetWindowText().c_str());
        for (const std::string& line : session->GetSession().Describe())
            std::printf("  | %s\n", line.c_str());
        failures += !save(session, out + "termbench-session.png");

        frame->RouteCommand(ID_TEST_AUTO_IP_ACCOUNTING);
        sendAccountingRun(frame);
        CAutoIpAccountingConfigDlg* dialog = frame->GetAccountingDialog();
        failures += !save(dialog, out + "termbench-accounting.png");
        for (const auto& router : dialog->GetResults().Routers())
            std::printf("router %s: %zu entries\n", router.router.c_str(), router.rows.size());
        std::printf("complete: %s\n", dialog->GetResults().IsComplete() ? "yes" : "no");

        frame->MoveWindow(0, 0, 640, 400, true);
        failures += !save(frame, out + "termbench-main.png");
        frame->DestroyWindow();
        app.ExitInstance();
    }
    return failures == 0 ? 0 : 1;
}
