/*
 * Runs the program around a single registered application object. The constructor registers it and
 * maps the standard commands; Run goes through InitInstance, the Qt event loop and ExitInstance;
 * the free functions reach the object through the same static pointer. Idle work hangs on the
 * event dispatcher and refreshes the bars of visible frames. New and opened documents go through
 * the first registered template.
 */
#include "ui/WinApp.h"

#include "Convert.h"
#include "ui/Display.h"
#include "ui/DocTemplate.h"
#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/Ids.h"
#include "ui/Message.h"
#include "ui/Prompter.h"
#include "ui/Resources.h"
#include "ui/Trace.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPrinter>
#include <QSettings>
#include <QThread>

#include <cassert>

namespace ui {

namespace {

WinApp*& theApp() {
    static WinApp* app = nullptr;
    return app;
}

} // namespace

WinApp::WinApp(std::string name) : appName(std::move(name)) {
    assert(!theApp() && "one application object per process");
    theApp() = this;
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { GetPrompter().ChoosePrinter(m_pMainWnd, 0); });
    // Does nothing as long as there is no Qt application; HookIdle can be called again once there
    // is one.
    HookIdle();
}

WinApp::~WinApp() {
    // Windows still open when the application goes (frames nobody closed, modeless dialogs) are destroyed.
    if (QCoreApplication::instance()) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            Wnd* wnd = Wnd::FromWidget(top);
            // FromWidget also climbs to parents, so a plain Qt dialog can lead to the window above
            // it. The comparison keeps only widgets that are a Wnd's own.
            if (wnd && wnd->GetWidget() == top)
                wnd->DestroyWindow();
        }
        // DestroyWindow may leave a widget to be deleted later; pumping carries that out while the
        // templates and the application pointer are still there.
        PumpMessages();
    }
    templates.clear();
    if (theApp() == this)
        theApp() = nullptr;
}

void WinApp::HookIdle() {
    if (idleHook || !QCoreApplication::instance())
        return;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    idleHook = std::make_unique<QObject>();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, idleHook.get(), [this] {
        // Idle work may run events itself and bring the dispatcher back here; the flag stops it
        // from nesting.
        if (inIdle)
            return;
        inIdle = true;
        // The result is not looked at, so returning true does not ask for another round.
        OnIdle(0);
        inIdle = false;
    });
}

bool WinApp::InitInstance() {
    return true;
}

int WinApp::ExitInstance() {
    templates.clear();
    return 0;
}

int WinApp::Run() {
    if (!InitInstance()) {
        // A failed start still destroys the main window and runs ExitInstance, but the exit code
        // is 1 whatever that returns.
        if (m_pMainWnd)
            m_pMainWnd->DestroyWindow();
        PumpMessages();
        ExitInstance();
        return 1;
    }
    // Without a main window the event loop is not entered and Run goes straight to ExitInstance.
    if (m_pMainWnd && QCoreApplication::instance())
        QCoreApplication::exec();
    return ExitInstance();
}

bool WinApp::OnIdle(long) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<FrameWnd*>(Wnd::FromWidget(top)); frame && top->isVisible())
            frame->UpdateControlBars();
    }
    return false;
}

std::string WinApp::GetAppName() const {
    bool found = false;
    std::string title = LoadString(AFX_IDS_APP_TITLE, &found);
    // The title from the resources wins over the name given to the constructor.
    return found ? title : appName;
}

void WinApp::SetRegistryKey(const std::string& key) {
    registryKey = key;
    if (appName.empty())
        appName = GetAppName();
}

void WinApp::LoadStdProfileSettings(unsigned count) {
    mruCount = count;
}

std::unique_ptr<QSettings> WinApp::settings() const {
    // The registry key takes the organisation's place in QSettings; without one the application
    // name fills both places.
    return std::make_unique<QSettings>(toQString(registryKey.empty() ? appName : registryKey),
                                       toQString(appName));
}

std::string WinApp::GetProfileString(const std::string& section, const std::string& entry,
                                     const std::string& def) const {
    auto s = settings();
    return fromQString(s->value(toQString(section + "/" + entry), toQString(def)).toString());
}

int WinApp::GetProfileInt(const std::string& section, const std::string& entry, int def) const {
    auto s = settings();
    bool ok = false;
    // A missing entry and one that is not a number both leave `ok` false, so either gives the
    // default.
    int v = s->value(toQString(section + "/" + entry)).toInt(&ok);
    return ok ? v : def;
}

bool WinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                const std::string& value) {
    auto s = settings();
    s->setValue(toQString(section + "/" + entry), toQString(value));
    // Writes the value out now, so that the status below can report a failure to the caller.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool WinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    auto s = settings();
    s->setValue(toQString(section + "/" + entry), value);
    s->sync();
    return s->status() == QSettings::NoError;
}

void WinApp::AddDocTemplate(DocTemplate* tmpl) {
    // The list takes ownership, so the caller must not delete the template; ExitInstance or the
    // destructor frees it.
    templates.emplace_back(tmpl);
}

DocTemplate* WinApp::GetFirstDocTemplate() const {
    return templates.empty() ? nullptr : templates.front().get();
}

void WinApp::ParseCommandLine(CommandLineInfo& info) {
    QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    for (int i = 1; i < args.size(); ++i) {
        // The first argument that does not look like an option is the file: "-x a.txt b.txt" opens
        // a.txt and ignores the rest. With no such argument `info` stays as the caller set it.
        if (!args[i].startsWith('-') && !args[i].startsWith('/')) {
            info.m_nShellCommand = CommandLineInfo::FileOpen;
            info.m_strFileName = fromQString(args[i]);
            return;
        }
    }
}

bool WinApp::ProcessShellCommand(CommandLineInfo& info) {
    DocTemplate* t = GetFirstDocTemplate();
    switch (info.m_nShellCommand) {
    case CommandLineInfo::FileNew:
        return t && t->OpenDocumentFile(nullptr) != nullptr;
    case CommandLineInfo::FileOpen:
        return t && t->OpenDocumentFile(&info.m_strFileName) != nullptr;
    default:
        return true;
    }
}

std::string WinApp::GetModuleFileName() const {
    // A path that has been set wins over the one Qt reports.
    if (!modulePath.empty() || !QCoreApplication::instance())
        return modulePath;
    return fromQString(QCoreApplication::applicationFilePath());
}

void WinApp::OnAppExit() {
    // Goes through WM_CLOSE instead of ending the loop, so the window's own close handling has its
    // say.
    if (m_pMainWnd)
        SendMessage(m_pMainWnd, WM_CLOSE);
}

void WinApp::OnFileNew() {
    if (DocTemplate* t = GetFirstDocTemplate())
        t->OpenDocumentFile(nullptr);
}

void WinApp::OnFileOpen() {
    DocTemplate* t = GetFirstDocTemplate();
    std::string path;
    if (t && GetPrompter().ChooseFile(m_pMainWnd, true, "All Files (*)", path))
        t->OpenDocumentFile(&path);
}

WinApp* AfxGetApp() {
    return theApp();
}

Wnd* AfxGetMainWnd() {
    return theApp() ? theApp()->m_pMainWnd : nullptr;
}

std::string AfxGetAppName() {
    return theApp() ? theApp()->GetAppName() : LoadString(AFX_IDS_APP_TITLE);
}

int AfxMessageBox(const std::string& text, unsigned type) {
    std::string caption = AfxGetAppName();
    return GetPrompter().MessageBox(AfxGetMainWnd(), text, caption, type);
}

int AfxMessageBox(unsigned stringId, unsigned type) {
    bool found = false;
    std::string text = LoadString(stringId, &found);
    // A missing string is only traced; the box is shown all the same.
    if (!found)
        Trace("Warning: no message line prompt for ID %u.\n", stringId);
    return AfxMessageBox(text, type);
}

bool AfxOleInit() {
    return true;
}

void InitCommonControls() {}

void EnsureQApplication() {
    if (QCoreApplication::instance())
        return;
    // Windows go to the display the environment names; offscreen only when there is none at all.
    if (!HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "suite";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void PumpMessages() {
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    // processEvents alone can leave deferred deletions waiting, so they are sent by hand; the
    // second pass handles what those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace ui
