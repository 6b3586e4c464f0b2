/*
 * Takes the application from start to exit. The constructor registers the resources and the About
 * command; InitInstance then sets up the settings and the document template, lets the command line
 * open the first window and shows it. Parser resources are created last and released first on the
 * way out.
 */
#include "CTermbenchApp.h"

#include <ui/DocTemplate.h>
#include <ui/Resources.h>

#include <new>

#include "CMainFrame.h"
#include "CTermbenchDoc.h"
#include "CTermbenchView.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "termbench_resources/Resource.h"
#include "termbench_resources/TermbenchResources.h"
#include "tokenfen/ZtParserUtil.h"

CTermbenchApp::CTermbenchApp() : ui::WinApp("Termbench") {
    ui::AddResourceModule(TermbenchResources());
    MapCommand(ui::ID_APP_ABOUT, [this] { OnAppAbout(); });
}

bool CTermbenchApp::InitInstance() {
    ui::InitCommonControls();
    ui::WinApp::InitInstance();
    if (!ui::AfxOleInit()) {
        ui::AfxMessageBox(IDP_OLE_INIT_FAILED);
        return false;
    }
    // Hosted controls need no enabling on this platform; the settings come next.
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);
    // The three factories make a fresh document, frame and view on demand. The template must be
    // registered before ProcessShellCommand, which needs one to open a document.
    AddDocTemplate(new ui::SingleDocTemplate(
        IDR_MAINFRAME, [] { return new CTermbenchDoc; }, [] { return new CMainFrame; },
        [] { return new CTermbenchView; }));
    ui::CommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;
    // m_pMainWnd is used only after ProcessShellCommand has succeeded, since that step creates the
    // frame.
    m_pMainWnd->ShowWindow(ui::SW_SHOW);
    m_pMainWnd->UpdateWindow();
    ztparser::ZtParserUtil::createParserResource();
    return true;
}

int CTermbenchApp::ExitInstance() {
    ztparser::ZtParserUtil::destroyParserResource();
    return ui::WinApp::ExitInstance();
}

// Constructs a session window for "r1" and leaves it as it is: not placed, not shown.
void CTermbenchApp::OnAppAbout() {
    new (std::nothrow) CShellpaneFrameWnd("r1", 0);
}
