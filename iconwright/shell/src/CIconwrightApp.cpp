/*
 * Starts and ends the application and decides which symbol library folder it opens with.
 * InitInstance starts GDI+ and then creates the main frame, and ExitInstance shuts GDI+ down
 * through the token stored at start-up. The library folder comes from the command line, the saved
 * profile or the program's own location, tried in that order.
 */
#include "iconwright_shell/CIconwrightApp.h"

#include <filesystem>

#include <gdiplus/Gdiplus.h>
#include <ui/Styles.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/CMainFrame.h"
#include "iconwright_shell/LibraryFolder.h"
#include "sketchery/CSymbolManager.h"

namespace {
constexpr const char* kLibrarySection = "Library";
constexpr const char* kLibraryEntry = "Folder";
} // namespace

CIconwrightApp::CIconwrightApp() = default;

CIconwrightApp::~CIconwrightApp() = default;

bool CIconwrightApp::InitInstance() {
    ui::InitCommonControls();
    if (!ui::WinApp::InitInstance()) {
        return false;
    }
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
    SetRegistryKey(kRegistryKey);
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
    // A zero token means GDI+ was not started, as when InitInstance returned early, so there is
    // nothing to shut down.
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    return ui::WinApp::ExitInstance();
}

bool CIconwrightApp::GetStartLibraryFolder(std::string& folder) const {
    // Taken without looking for a library file in it, unlike the remembered folder below.
    if (!m_strCommandLineLibrary.empty()) {
        folder = AsLibraryFolder(m_strCommandLineLibrary);
        return true;
    }
    const std::string remembered = GetProfileString(kLibrarySection, kLibraryEntry, "");
    std::error_code ignored;
    // A remembered folder counts while its library file still exists. The error_code form doesn't
    // throw, so an unreadable path falls through to the program's folder.
    if (!remembered.empty() && std::filesystem::is_regular_file(
                                   AsLibraryFolder(remembered) + CSymbolManager::kLibraryFileName, ignored)) {
        folder = AsLibraryFolder(remembered);
        return true;
    }
    return LibraryFolderFromProgramPath(GetModuleFileName(), folder);
}

void CIconwrightApp::RememberLibraryFolder(const std::string& folder) {
    if (m_bRemember) {
        WriteProfileString(kLibrarySection, kLibraryEntry, folder);
    }
}
