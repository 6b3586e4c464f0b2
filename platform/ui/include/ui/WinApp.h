#pragma once

#include <ui/CommandTarget.h>

#include <memory>
#include <string>
#include <vector>

class QObject;
class QSettings;

namespace ui {

class DocTemplate;
class FrameWnd;
class Wnd;

// How the command line asks the program to start: by default a new empty document.
struct CommandLineInfo {
    enum Shell { FileNew, FileOpen, FileNothing };
    Shell m_nShellCommand = FileNew;
    std::string m_strFileName;
};

// The application object; one per process (the constructor registers it, AfxGetApp finds it). A program
// derives from it, overrides InitInstance, and runs it from main():
//
//     int main(int argc, char** argv) { QApplication qt(argc, argv); CIconwrightApp app; return app.Run(); }
//
// Standard commands it handles: ID_APP_EXIT (closes the main window), ID_FILE_NEW, ID_FILE_OPEN (through
// the document template), ID_FILE_PRINT_SETUP.
class WinApp : public CommandTarget {
public:
    // appName is the settings application name; empty takes string 57344 at SetRegistryKey time.
    explicit WinApp(std::string appName = {});
    ~WinApp() override;

    // Start-up; false ends the program. The default returns true.
    virtual bool InitInstance();
    // Runs at exit; its answer is the exit code. The default deletes the document templates and returns 0.
    virtual int ExitInstance();
    // InitInstance, the event loop while the main window lives, then ExitInstance.
    int Run();
    // Idle work between events: the tool bars' update rules. True asks for more idle time.
    virtual bool OnIdle(long count);

    // Settings live under this key (the QSettings organisation); the application name is the QSettings
    // application.
    void SetRegistryKey(const std::string& key);
    const std::string& GetRegistryKey() const { return registryKey; }
    // Loads the standard settings with a recent-file list of `mruCount` entries (kept, not otherwise used).
    void LoadStdProfileSettings(unsigned mruCount = 4);
    unsigned GetMruCount() const { return mruCount; }
    // Per-application settings; defaults when the key is absent.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& def = {}) const;
    int GetProfileInt(const std::string& section, const std::string& entry, int def) const;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value);

    // Document templates (owned).
    void AddDocTemplate(DocTemplate* tmpl);
    void ParseCommandLine(CommandLineInfo& info);
    // Runs the shell command: FileNew makes the first template's document, frame and view. False on failure.
    bool ProcessShellCommand(CommandLineInfo& info);
    DocTemplate* GetFirstDocTemplate() const;

    // The program file's full path (settable for tests).
    std::string GetModuleFileName() const;
    void SetModuleFileName(const std::string& path) { modulePath = path; }

    // The application name (message-box captions): string 57344 when present, else the constructor's name.
    std::string GetAppName() const;

    // Framework internal: connects OnIdle to the event loop once a QApplication exists (frames call it).
    void HookIdle();

    // The main window; closing it ends Run.
    Wnd* m_pMainWnd = nullptr;

protected:
    virtual void OnAppExit();
    virtual void OnFileNew();
    virtual void OnFileOpen();

private:
    std::unique_ptr<QSettings> settings() const;

    std::string appName;
    std::string registryKey;
    std::string modulePath;
    unsigned mruCount = 0;
    std::vector<std::unique_ptr<DocTemplate>> templates;
    std::unique_ptr<QObject> idleHook;
    bool inIdle = false;
};

// The process's application object; null when none exists.
WinApp* AfxGetApp();
// The application's main window; null when none.
Wnd* AfxGetMainWnd();
// The application name: the application object's, else string 57344 of the resource modules.
std::string AfxGetAppName();
// Message boxes through the prompter, captioned with the application name.
int AfxMessageBox(const std::string& text, unsigned type = 0);
// String `id` as the text; a missing string shows an empty box (and a trace line).
int AfxMessageBox(unsigned stringId, unsigned type = 0);
// Start-up calls of the window system; nothing to do here, they report success.
bool AfxOleInit();
void InitCommonControls();

// Creates the process's QApplication when there is none (tests call it in SetUp), on the platform that
// QT_QPA_PLATFORM names, else on the display of DISPLAY or WAYLAND_DISPLAY; offscreen only without any.
void EnsureQApplication();
// Handles pending events, including deferred deletions of destroyed windows.
void PumpMessages();

} // namespace ui
