#include "Activation.h"

#include "ui/Message.h"
#include "ui/Wnd.h"

#include <QApplication>
#include <QPointer>

#include <vector>

namespace ui {

namespace {

// Sends WM_ACTIVATEAPP to every top-level window; a handler may destroy windows, so each is checked
// again right before its message.
void tellTopLevels(bool active) {
    std::vector<QPointer<QWidget>> tops;
    for (QWidget* top : QApplication::topLevelWidgets())
        tops.emplace_back(top);
    for (const QPointer<QWidget>& top : tops) {
        Wnd* wnd = top ? Wnd::FromWidget(top) : nullptr;
        if (wnd && wnd->GetWidget() == top)
            SendMessage(wnd, WM_ACTIVATEAPP, active ? 1 : 0);
    }
}

} // namespace

void HookApplicationActivation() {
    static bool hooked = false;
    if (hooked || !qApp)
        return;
    hooked = true;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp,
                     [](Qt::ApplicationState state) { tellTopLevels(state == Qt::ApplicationActive); });
}

} // namespace ui
