/*
 * Tests the mapping between docking side flags and Qt's areas, the placing of tool bars in a
 * frame, and the font a control gets from a LogFont. The fixture shows a frame of 900 by 400,
 * AddBar makes tool bars that the fixture owns, and Placed reads a bar's position. Bars are
 * created first and docked afterwards in a chosen order, and that order decides where they stand.
 */
#include "support/UiTestSupport.h"

#include <ui/ComboBox.h>
#include <ui/ControlFont.h>
#include <ui/DockSide.h>
#include <ui/FrameWnd.h>
#include <ui/ToolBar.h>

#include <QFontInfo>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include <memory>
#include <vector>

namespace {

using uitest::UiTest;

TEST(DockSideTest, OneMappingForToolBarsAndDockingBars) {
    struct Case {
        ui::DWORD side;
        unsigned area; // Qt's tool bar and dock areas share their values
    };
    for (const Case& c :
         {Case{ui::CBRS_ALIGN_TOP, Qt::TopToolBarArea}, Case{ui::CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea},
          Case{ui::CBRS_ALIGN_LEFT, Qt::LeftToolBarArea}, Case{ui::CBRS_ALIGN_RIGHT, Qt::RightToolBarArea},
          // Several sides: the first of top, bottom, left, right; none: the top.
          Case{ui::CBRS_ALIGN_BOTTOM | ui::CBRS_ALIGN_TOP, Qt::TopToolBarArea},
          Case{ui::CBRS_ALIGN_LEFT | ui::CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea},
          Case{ui::CBRS_ALIGN_ANY, Qt::TopToolBarArea}, Case{0, Qt::TopToolBarArea}}) {
        // Puts the flag value into a failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.side);
        EXPECT_EQ(unsigned(ui::ToolBarAreaOf(c.side)), c.area);
        EXPECT_EQ(unsigned(ui::DockWidgetAreaOf(c.side)), c.area);
    }
    // The plural functions keep all the given sides instead of picking one, and 0 gives an empty
    // set here, not the top.
    EXPECT_EQ(ui::ToolBarAreasOf(ui::CBRS_ALIGN_LEFT | ui::CBRS_ALIGN_TOP),
              Qt::LeftToolBarArea | Qt::TopToolBarArea);
    EXPECT_EQ(ui::DockWidgetAreasOf(ui::CBRS_ALIGN_ANY), Qt::AllDockWidgetAreas);
    EXPECT_EQ(ui::ToolBarAreasOf(0), Qt::ToolBarAreas());
    EXPECT_EQ(ui::SideOfArea(Qt::RightToolBarArea), ui::CBRS_ALIGN_RIGHT);
    EXPECT_EQ(ui::SideOfArea(Qt::BottomDockWidgetArea), ui::CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(ui::SideOfArea(Qt::NoDockWidgetArea), 0u);
}

class DockingLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A unique_ptr owns the frame, so the frame must not delete itself as well when its window
        // is destroyed.
        frame->m_bAutoDelete = false;
        frame->SetInitialSize(900, 400);
        ASSERT_TRUE(frame->CreateFrame("docking", ui::Rect(0, 0, 900, 400)));
        frame->ShowWindow(ui::SW_SHOWNORMAL);
    }
    void TearDown() override {
        // The bars go first, while the frame window they were created in still exists.
        bars.clear();
        frame->DestroyWindow();
        UiTest::TearDown();
    }
    // The returned reference stays valid when more bars are added, because the vector holds
    // pointers and each bar has its own allocation. The ids follow the count after the insertion,
    // so the first bar gets 201. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    ui::ToolBar& AddBar(ui::DWORD side) {
        bars.push_back(std::make_unique<ui::ToolBar>());
        ui::ToolBar& bar = *bars.back();
        EXPECT_TRUE(bar.CreateEx(frame.get(), ui::TBSTYLE_FLAT, ui::WS_CHILD | ui::WS_VISIBLE | side, {},
                                 static_cast<unsigned>(200 + bars.size())));
        EXPECT_TRUE(bar.LoadToolBar(128));
        return bar;
    }
    QRect Placed(ui::ToolBar& bar) {
        // Docking leaves the layout to be worked out later; activating it now makes the geometry
        // current without running the event loop.
        frame->GetMainWindow()->layout()->activate();
        return bar.GetWidget()->geometry();
    }
    std::unique_ptr<ui::FrameWnd> frame = std::make_unique<ui::FrameWnd>();
    std::vector<std::unique_ptr<ui::ToolBar>> bars;
};

TEST_F(DockingLayoutTest, BarDockedRightOfAnotherStandsBesideItOnItsRow) {
    ui::ToolBar& first = AddBar(ui::CBRS_TOP);
    ui::ToolBar& third = AddBar(ui::CBRS_TOP);
    frame->DockControlBar(&first);
    frame->DockControlBarRightOf(&third, &first);
    // The third bar already stands right of the first. Docking this one right of the first as well
    // must put it between them, giving the order first, second, third.
    ui::ToolBar& second = AddBar(ui::CBRS_TOP);
    frame->DockControlBarRightOf(&second, &first);
    // A row below, then a bar put right of the first again goes to the first's row, not the last one.
    ui::ToolBar& below = AddBar(ui::CBRS_TOP);
    frame->DockControlBar(&below);
    // This bar is created with the bottom style, but docking it beside the third one takes it to
    // that bar's side, so its docked side is the top.
    ui::ToolBar& fourth = AddBar(ui::CBRS_BOTTOM);
    frame->DockControlBarRightOf(&fourth, &third);
    const QRect a = Placed(first), b = Placed(second), c = Placed(third), d = Placed(fourth),
                e = Placed(below);
    EXPECT_EQ(b.top(), a.top());
    EXPECT_EQ(c.top(), a.top());
    EXPECT_EQ(d.top(), a.top());
    EXPECT_GT(e.top(), a.top());
    EXPECT_GE(b.left(), a.right());
    EXPECT_GE(c.left(), b.right());
    EXPECT_GE(d.left(), c.right());
    EXPECT_EQ(fourth.GetDockedSide(), ui::CBRS_ALIGN_TOP);
    for (ui::ToolBar* bar : {&first, &second, &third, &fourth})
        EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(DockingLayoutTest, ControlTakesTheFontOfALogFont) {
    ui::ComboBox box;
    ASSERT_TRUE(box.Create(ui::CBS_DROPDOWNLIST, ui::Rect(0, 0, 100, 200), frame.get(), 119));
    ui::LogFont lf;
    // A negative height gives a pixel size of the same magnitude, so -11 becomes 11.
    lf.lfHeight = -11;
    lf.lfWeight = ui::FW_BOLD;
    lf.lfItalic = 1;
    lf.lfPitchAndFamily = ui::VARIABLE_PITCH | ui::FF_ROMAN;
    lf.lfFaceName = "A Face Nobody Has";
    box.SetFont(lf);
    const QFont font = box.GetBox()->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.styleHint(), QFont::Serif);
    // The missing face falls back to an installed face of its family.
    const QString installed = QFontInfo(font).family().toLower();
    // A family with "Sans Serif" in its name would pass the first check, so the second one rules
    // it out.
    EXPECT_NE(installed.indexOf("serif"), -1) << installed.toStdString();
    EXPECT_EQ(installed.indexOf("sans"), -1) << installed.toStdString();
    EXPECT_EQ(ui::FontFromLogFont(lf), font);
    ui::SetControlFont(nullptr, lf); // nothing to do
}

} // namespace
