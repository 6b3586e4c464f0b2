/*
 * Builds frames with menus and tool bar buttons at two sizes and checks that BarsFit tells the
 * cramped one from the roomy one.
 */
#include "support/UiTestSupport.h"

#include <ui/BarsFit.h>
#include <ui/FrameWnd.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace {

using BarsFitTest = uitest::UiTest;

// A frame with five popups and a tool bar of twelve buttons, shown at cx x cy.
ui::FrameWnd* barsFrame(int cx, int cy) {
    auto* frame = new ui::FrameWnd;
    EXPECT_TRUE(frame->CreateFrame("bars"));
    auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
    for (const char* title : {"File(&F)", "Edit(&E)", "View(&V)", "Test", "Help(&H)"})
        window->menuBar()->addMenu(title)->addAction("item");
    QToolBar* tools = window->addToolBar("tools");
    for (int i = 0; i < 12; ++i)
        tools->addAction(QString("B%1").arg(i));
    frame->MoveWindow(0, 0, cx, cy, true);
    frame->ShowWindow(ui::SW_SHOWNORMAL);
    // Lets queued show and layout events run before the caller asks whether the bars fit.
    ui::PumpMessages();
    return frame;
}

TEST_F(BarsFitTest, ANarrowFrameHidesMenusAndButtonsBehindTheOverflowArrow) {
    ui::FrameWnd* narrow = barsFrame(230, 100);
    EXPECT_FALSE(ui::BarsFit(*narrow));
    // The frame came from new, yet it is given up through DestroyWindow and not deleted here.
    narrow->DestroyWindow();
    ui::FrameWnd* wide = barsFrame(640, 400);
    EXPECT_TRUE(ui::BarsFit(*wide));
    wide->DestroyWindow();
}

} // namespace
