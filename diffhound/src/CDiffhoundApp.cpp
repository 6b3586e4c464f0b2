/*
 * Holds the main dialog on InitInstance's stack, so m_pMainWnd is cleared before the dialog is
 * destroyed.
 */
#include "CDiffhoundApp.h"

#include "CDiffhoundDlg.h"

CDiffhoundApp::CDiffhoundApp(std::string catalogue)
    : ui::WinApp("Diffhound"), m_catalogue(std::move(catalogue)) {}

bool CDiffhoundApp::InitInstance() {
    CDiffhoundDlg dlg(nullptr, m_catalogue);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
