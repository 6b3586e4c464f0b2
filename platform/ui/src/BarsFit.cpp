/*
 * Checks whether a frame's menu bar and visible tool bars show their items in full at the present
 * window size. Posted events and the layout are flushed first, so that the geometry read is
 * settled; after that the first item that doesn't fit gives false.
 */
#include "ui/BarsFit.h"

#include "ui/FrameWnd.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace ui {

namespace {

bool menuBarFits(QMenuBar* bar) {
    for (QAction* action : bar->actions()) {
        if (!action->isVisible())
            continue;
        const QRect place = bar->actionGeometry(action);
        if (place.isEmpty() || !bar->rect().contains(place))
            return false;
    }
    return true;
}

bool toolBarFits(QToolBar* bar) {
    for (QAction* action : bar->actions()) {
        // Separators carry no command, so one that is cut off doesn't count.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QWidget* button = bar->widgetForAction(action);
        // QToolBar hides the buttons it moves into its extension pop-up, so a hidden button here
        // means overflow.
        if (!button || !button->isVisible() || !bar->rect().contains(button->geometry()))
            return false;
    }
    return true;
}

} // namespace

bool BarsFit(FrameWnd& frame) {
    auto* window = qobject_cast<QMainWindow*>(frame.GetWidget());
    if (!window)
        return false;
    QCoreApplication::sendPostedEvents();
    if (window->layout())
        window->layout()->activate();
    if (auto* menu = qobject_cast<QMenuBar*>(window->menuWidget()); menu && !menuBarFits(menu))
        return false;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (bar->isVisible() && !toolBarFits(bar))
            return false;
    }
    return true;
}

} // namespace ui
