#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <ui/Message.h>
#include <ui/Resources.h>
#include <ui/Wnd.h>

#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CIconwrightApp.h"

namespace {

// With "--screenshot <file.png>" the program saves a picture of its main window once it is shown and
// closes again (used by the demo, which runs without a display).
void ScheduleScreenshot(CIconwrightApp& app, const std::string& path) {
    QTimer::singleShot(700, [&app, path] {
        if (!app.m_pMainWnd) {
            return;
        }
        const bool saved = app.m_pMainWnd->GetWidget()->grab().save(QString::fromStdString(path), "PNG");
        std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "screenshot written to" : "cannot write",
                     path.c_str());
        app.m_pMainWnd->SendMessage(ui::WM_CLOSE);
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    ui::AddResourceModule(IconwrightResources());
    CIconwrightApp app;
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        ScheduleScreenshot(app, argv[2]);
    }
    return app.Run();
}
