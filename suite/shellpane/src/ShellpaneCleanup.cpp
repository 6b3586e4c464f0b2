#include "ShellpaneCleanup.h"

#include <QCoreApplication>

#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"

namespace shellpane {
namespace {

// Runs first in the application object's destructor, while every window can still be destroyed.
void destroyLeftovers() {
    CAutoIpAccountingConfigDlg::DestroyAll();
    CShellpaneFrameWnd::DestroyAll();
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
