#include "ShellpaneCleanup.h"

#include <QCoreApplication>

#include "SessionWorker.h"
#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"

namespace shellpane {
namespace {

// Runs first in the application object's destructor, while every window can still be destroyed.
void destroyLeftovers() {
    CAutoIpAccountingConfigDlg::DestroyAll();
    CShellpaneFrameWnd::DestroyAll();
    // The connections close on their own threads; give them a moment to say goodbye to their devices.
    SessionWorker::WaitForAll(std::chrono::seconds(3));
}

} // namespace

void InstallCleanup() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qAddPostRoutine(destroyLeftovers);
}

} // namespace shellpane
