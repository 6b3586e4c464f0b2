/*
 * Builds a flat tool bar on the ui layer and sets its Qt tool bar's docking behaviour from the
 * style bits. The two queries read Qt's own state and give false while no Qt tool bar exists.
 */
#include "pierline/CCJToolBarBase.h"

#include <QToolBar>

CCJToolBarBase::CCJToolBarBase() = default;

CCJToolBarBase::~CCJToolBarBase() = default;

bool CCJToolBarBase::CreateEx(ui::FrameWnd* dockFrame, ui::DWORD toolBarStyle, ui::DWORD style,
                              const ui::Rect& borders, unsigned id) {
    // The base must succeed first, since the Qt tool bar is used unchecked below.
    if (!ui::ToolBar::CreateEx(dockFrame, toolBarStyle | ui::TBSTYLE_FLAT, style, borders, id))
        return false;
    QToolBar* tb = GetToolBar();
    tb->setMovable(style & ui::CBRS_GRIPPER);
    tb->setFloatable(true);
    tb->setStyleSheet(QString()); // the platform style draws flat buttons that raise under the mouse
    return true;
}

bool CCJToolBarBase::HasGripper() const {
    return GetToolBar() && GetToolBar()->isMovable();
}

bool CCJToolBarBase::IsFloating() const {
    return GetToolBar() && GetToolBar()->isFloating();
}
