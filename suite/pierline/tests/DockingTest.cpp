/*
 * Drives a real frame window through docking, tool bar buttons and a sizable side bar. The fixture
 * registers the test resources before it loads the frame, whose OnCreate then builds and docks the
 * bars. Menu commands and the combo box's notification land in one vector, so a test can compare
 * exactly what reached the frame. Each test gets a new Frame, while the resource module is a
 * shared static.
 */
#include <pierline/CCJControlBar.h>
#include <pierline/CCJFrameWnd.h>
#include <pierline/CCJToolBar.h>

#include <ui/ComboBox.h>
#include <ui/Ids.h>
#include <ui/Resources.h>
#include <ui/StatusBar.h>
#include <ui/SystemMetrics.h>
#include <ui/WinApp.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

const ui::ResourceModule& Resources() {
    static const ui::ResourceModule m = [] {
        ui::ResourceModule r;
        r.name = "pierline-tests";
        // A string may hold two parts split by a newline: the status prompt, then the tool tip.
        // 32774 thus gives the tip "Close", while 32775 has one part that serves as both.
        r.strings = {{128, "Docker"}, {32775, "create a new device symbol"}, {32774, "close it\nClose"}};
        // The 0 is a separator and takes a position of its own, so 32833 sits at index 3, not 2.
        r.toolBars[128] = {{32775, 32774, 0, 32833, 57664}, {}, 16, 15};
        r.toolBars[130] = {{32817, 32818}, {}, 16, 15};
        return r;
    }();
    return m;
}

struct Catalogue : CCJControlBar {
    ui::ComboBox types;
    int sizes = 0;
    // Returning -1 makes the creation of the bar fail, 0 lets it go on.
    int OnCreate() override {
        return types.Create(ui::CBS_DROPDOWNLIST, ui::Rect(0, 0, 100, 200), this, 119) ? 0 : -1;
    }
    void OnSize(unsigned, int cx, int cy) override {
        ++sizes;
        // A size can arrive before OnCreate has made the combo box, so the move waits for its
        // window. The box keeps to the bottom 22 pixels: a height of 490 puts its top at 468.
        if (types.IsWindow())
            types.MoveWindow(ui::Rect(0, cy - 22, cx, cy));
    }
};

struct Frame : CCJFrameWnd {
    CCJToolBar main, objects, bottom;
    Catalogue catalogue;
    ui::StatusBar status;
    QComboBox* stateBox = nullptr;
    std::vector<unsigned> commands;
    Frame() {
        // The frame is a member of the fixture, so it must not delete itself when its window is
        // destroyed.
        m_bAutoDelete = false;
        // The range takes in 32774, 32775 and 32833; the combo box's 119 lies outside it and needs
        // the notification entry below.
        MapCommandRange(32700, 32900, [this](unsigned id) { commands.push_back(id); });
        MapNotify(119, ui::CBN_SELENDOK, [this] { commands.push_back(119); });
    }
    int OnCreate() override {
        if (CCJFrameWnd::OnCreate() == -1)
            return -1;
        ui::DWORD style = ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_TOP | ui::CBRS_GRIPPER |
                          ui::CBRS_TOOLTIPS | ui::CBRS_FLYBY | ui::CBRS_SIZE_DYNAMIC;
        if (!main.CreateEx(this, ui::TBSTYLE_FLAT, style, {}, 128) || !main.LoadToolBar(128))
            return -1;
        // The wrapper ends with this function, but the Qt box lives on under the tool bar, which
        // is why the tests keep stateBox instead.
        ui::ComboBox box;
        box.Create(ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL, ui::Rect(0, 0, 100, 150), &main, 32833);
        stateBox = box.GetBox();
        // Puts the box in the place of button 32833, 100 pixels wide, so LoadToolBar must have
        // created that button before.
        main.SetButtonCtrl(32833, stateBox, ui::Size(100, 0));
        main.SetWindowText("Main ToolBar");
        if (!objects.CreateEx(this, ui::TBSTYLE_FLAT, style, {}, 130) || !objects.LoadToolBar(130))
            return -1;
        // The top bit is cleared before the bottom bit is set, otherwise the bar would name two
        // sides.
        if (!bottom.CreateEx(this, ui::TBSTYLE_FLAT, (style & ~ui::CBRS_TOP) | ui::CBRS_BOTTOM, {}, 132))
            return -1;
        EnableDocking(ui::CBRS_ALIGN_ANY);
        main.EnableDocking(ui::CBRS_ALIGN_ANY);
        objects.EnableDocking(ui::CBRS_ALIGN_ANY);
        // The main bar is docked first because the object bar is placed relative to it.
        DockControlBar(&main);
        DockControlBarRightOf(&objects, &main);
        if (!catalogue.Create(this, 134, "Symbol Manager", ui::Size(141, 490)))
            return -1;
        // Prepares the size dock bars on all four sides before the catalogue is docked; the bar
        // itself then accepts the left side only.
        EnableDockingSizeBar(ui::CBRS_ALIGN_ANY, 0);
        catalogue.EnableDocking(ui::CBRS_ALIGN_LEFT);
        DockSizeBar(&catalogue);
        status.Create(this);
        status.SetIndicators({ui::ID_SEPARATOR});
        return 0;
    }
};

class DockingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // Must precede LoadFrame, because OnCreate loads tool bars 128 and 130 from this module
        // and fails without them.
        ui::AddResourceModule(Resources());
        frame.SetInitialSize(802, 610);
        ASSERT_TRUE(frame.LoadFrame(128));
        frame.ShowWindow(ui::SW_SHOWNORMAL);
        // Lets pending layout and show events run, so that the tests read settled geometry.
        ui::PumpMessages();
    }
    Frame frame;
};

TEST_F(DockingTest, BarsDockOnTheirSidesWithIdsAndTitles) {
    EXPECT_EQ(frame.GetControlBar(128), &frame.main);
    EXPECT_EQ(frame.main.GetWindowText(), "Main ToolBar");
    EXPECT_EQ(frame.main.GetDockedSide(), ui::CBRS_ALIGN_TOP);
    EXPECT_EQ(frame.objects.GetDockedSide(), ui::CBRS_ALIGN_TOP);
    EXPECT_EQ(frame.bottom.GetDockedSide(), ui::CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(frame.main.HasGripper());
    // The object bar sits in the main bar's row, to its right.
    QRect mainRect = frame.main.GetToolBar()->geometry(), objectRect = frame.objects.GetToolBar()->geometry();
    EXPECT_EQ(objectRect.top(), mainRect.top());
    EXPECT_GE(objectRect.left(), mainRect.right());
    EXPECT_EQ(frame.catalogue.GetDockedSide(), ui::CBRS_ALIGN_LEFT);
    EXPECT_EQ(frame.catalogue.GetWindowText(), "Symbol Manager");
    EXPECT_EQ(frame.catalogue.GetDlgCtrlID(), 134u);
    auto* dock = qobject_cast<QDockWidget*>(frame.catalogue.GetWidget());
    EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.catalogue.GetDefaultSize(), ui::Size(141, 490));
    // Nothing is docked on the right, yet its dock bar exists because docking was enabled for any
    // side.
    ASSERT_NE(frame.GetSizeDockBar(ui::CBRS_ALIGN_RIGHT), nullptr);
    EXPECT_EQ(frame.GetSizeDockBar(ui::CBRS_ALIGN_LEFT)->GetDockedBars().at(0), &frame.catalogue);
}

TEST_F(DockingTest, ButtonsShowTipsAndPromptsAndOneIsAControl) {
    QAction* first = frame.main.GetAction(0);
    EXPECT_EQ(first->toolTip().toStdString(), "create a new device symbol");
    EXPECT_EQ(frame.main.GetAction(1)->toolTip().toStdString(), "Close");
    // Sends the prompt the way hovering over the button would, and it has to reach pane 0 of the
    // status bar.
    first->showStatusText(frame.main.GetToolBar());
    EXPECT_EQ(frame.status.GetPaneText(0), "create a new device symbol");
    first->trigger();
    // Comparing the whole vector also proves that the click arrived once and that set-up sent no
    // command.
    EXPECT_EQ(frame.commands, (std::vector<unsigned>{32775}));
    EXPECT_EQ(frame.main.CommandToIndex(32833), 3);
    EXPECT_EQ(frame.main.GetButtonCtrl(32833), frame.stateBox);
    EXPECT_EQ(frame.stateBox->width(), 100);
    EXPECT_EQ(frame.stateBox->parentWidget(), frame.main.GetToolBar());
}

TEST_F(DockingTest, SizableBarHoldsChildrenAndFollowsShowControlBar) {
    ui::Rect inside = frame.catalogue.GetClientRect();
    EXPECT_GT(frame.catalogue.sizes, 0);
    ASSERT_TRUE(frame.catalogue.types.IsWindow());
    EXPECT_EQ(frame.catalogue.types.GetBox()->geometry().top(), inside.bottom - 22); // laid out by OnSize
    frame.catalogue.UpdateWindow();
    EXPECT_EQ(QColor(frame.catalogue.GetSurface().pixel(2, 2)), QColor(192, 192, 192));
    frame.catalogue.types.AddString("router");
    // Qt emits activated for a user's choice, so this imitates one; the frame must receive it as
    // CBN_SELENDOK from control 119.
    emit frame.catalogue.types.GetBox()->activated(0);
    EXPECT_EQ(frame.commands, (std::vector<unsigned>{119}));
    // Hiding goes through the frame for the tool bar and through the bar's own ShowWindow for the
    // catalogue, so both routes are covered.
    frame.ShowControlBar(&frame.objects, false, false);
    EXPECT_FALSE(frame.objects.IsWindowVisible());
    frame.catalogue.ShowWindow(ui::SW_HIDE);
    EXPECT_FALSE(frame.catalogue.IsWindowVisible());
    frame.catalogue.ShowWindow(ui::SW_SHOW);
    EXPECT_TRUE(frame.catalogue.IsWindowVisible());
}

} // namespace
