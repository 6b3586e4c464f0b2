/*
 * Swaps tool bar buttons for controls, finding both by command id through the button's index and
 * its QAction.
 */
#include "pierline/CCJToolBar.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

CCJToolBar::CCJToolBar() = default;

CCJToolBar::~CCJToolBar() = default;

bool CCJToolBar::SetButtonCtrl(unsigned id, QWidget* control, ui::Size size) {
    int index = CommandToIndex(id);
    if (index < 0 || !control)
        return false;
    // A width alone, such as (120, 0), leaves the height to the control, which suits combo boxes.
    if (size.cx > 0 && size.cy > 0)
        control->setFixedSize(size.cx, size.cy);
    else if (size.cx > 0)
        control->setFixedWidth(size.cx);
    return ReplaceButtonWithControl(index, control);
}

QWidget* CCJToolBar::GetButtonCtrl(unsigned id) const {
    int index = CommandToIndex(id);
    QAction* a = index >= 0 ? GetAction(index) : nullptr;
    return a && GetToolBar() ? GetToolBar()->widgetForAction(a) : nullptr;
}
