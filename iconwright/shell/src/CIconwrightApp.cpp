#include "iconwright_shell/CIconwrightApp.h"

#include <gdiplus/Gdiplus.h>
#include <ui/Styles.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/CMainFrame.h"

CIconwrightApp::CIconwrightApp() = default;

CIconwrightApp::~CIconwrightApp() = default;

bool CIconwrightApp::InitInstance() {
    ui::InitCommonControls();
    if (!ui::WinApp::InitInstance()) {
        return false;
    }
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
    SetRegistryKey("Zentrilo");
    LoadStdProfileSettings(4);
    auto* frame = new CMainFrame();
    if (!frame->LoadFrame(iconwright::IDR_MAINFRAME)) {
        return false;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(ui::SW_SHOWNORMAL);
    frame->UpdateWindow();
    return true;
}

int CIconwrightApp::ExitInstance() {
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    return ui::WinApp::ExitInstance();
}
