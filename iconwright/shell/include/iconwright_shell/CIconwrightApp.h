#pragma once

#include <gdiplus/Gdiplus.h>
#include <ui/WinApp.h>

// The Iconwright application: starts the imaging layer, keeps its settings under "Zentrilo" and creates
// the main window.
class CIconwrightApp : public ui::WinApp {
public:
    CIconwrightApp();
    ~CIconwrightApp() override;

    // Start-up; false (the program ends) when the main window cannot be created.
    bool InitInstance() override;
    // Releases the imaging layer, then the framework's exit.
    int ExitInstance() override;

    // The imaging layer's start-up token; 0 while it is not started.
    Gdiplus::ULONG_PTR GetGdiplusToken() const { return m_gdiplusToken; }

private:
    Gdiplus::ULONG_PTR m_gdiplusToken = 0;
};
