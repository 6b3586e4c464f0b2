#pragma once

#include <ui/WinApp.h>

// Termbench's application object: start-up, the About command and the parser resources' lifetime.
class CTermbenchApp : public ui::WinApp {
public:
    CTermbenchApp();

    // Start-up: frame, document and view from template 128, then the parser resources. False ends it.
    bool InitInstance() override;
    // Releases the parser resources, then the framework's exit.
    int ExitInstance() override;

    // The settings key of the program.
    static constexpr const char* kRegistryKey = "应用程序向导生成的本地应用程序";

private:
    void OnAppAbout();
};
