#pragma once

#include <string>

#include <gdiplus/Gdiplus.h>
#include <ui/WinApp.h>

// The Iconwright application: starts the imaging layer, keeps its settings under "Zentrilo" and creates
// the main window.
class CIconwrightApp : public ui::WinApp {
public:
    // The settings key.
    static constexpr const char* kRegistryKey = "Zentrilo";

    CIconwrightApp();
    ~CIconwrightApp() override;

    // Start-up; false (the program ends) when the main window cannot be created.
    bool InitInstance() override;
    // Releases the imaging layer, then the framework's exit.
    int ExitInstance() override;

    // The imaging layer's start-up token; 0 while it is not started.
    Gdiplus::ULONG_PTR GetGdiplusToken() const { return m_gdiplusToken; }

    // The library folder named on the command line (--library); empty (the default) for none.
    void SetCommandLineLibrary(const std::string& folder) { m_strCommandLineLibrary = folder; }
    // The library folder to open: the command line's, else the one used last while its library file is
    // still there, else <program folder>/../Resource/. False when there is none of these (a program path
    // with fewer than two "/").
    bool GetStartLibraryFolder(std::string& folder) const;
    // Remembers folder in the settings as the library used last, unless remembering is off.
    void RememberLibraryFolder(const std::string& folder);
    // Whether libraries opened are remembered; on by default, off for runs without a person.
    void SetRemembering(bool bRemember) { m_bRemember = bRemember; }

private:
    Gdiplus::ULONG_PTR m_gdiplusToken = 0;
    std::string m_strCommandLineLibrary;
    bool m_bRemember = true;
};
