/*
 * Sends commands, update queries and control notifications through a frame, its view and the
 * application object, and checks which of them answers. Handlers append a word to one shared list,
 * so the order and source of the answers can be compared as text. The fixture loads the frame from
 * resource 128, which also creates the view; tests then enter through RouteCommand, menu actions,
 * tool bar buttons or a combo box. A flag in the view steers the update rule for command 101.
 */
#include "support/UiTestSupport.h"

#include <ui/ComboBox.h>
#include <ui/ControlId.h>
#include <ui/FrameWnd.h>
#include <ui/ToolBar.h>
#include <ui/View.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using uitest::UiTest;

// Shared by the handlers of the three levels and emptied in SetUp, so entries from one test do not
// leak into the next.
std::vector<std::string> calls;

struct App : ui::WinApp {
    App() {
        MapCommand(100, [] { calls.push_back("app"); });
    }
};

struct TestView : ui::View {
    bool handles = true;
    bool enableSecond = false;
    TestView() {
        MapCommand(100, [this] {
            if (handles)
                calls.push_back("view");
        });
        // The view has an update rule for 101 but no handler, so it decides how the item looks
        // while the frame carries the command out.
        MapUpdate(101, [this](ui::CmdUI& c) {
            c.Enable(enableSecond);
            c.SetCheck(1);
            // The text is set only while enabled, which lets the menu test see the resource's own
            // text first and the new text after a second opening.
            if (enableSecond)
                c.SetText("Second again\tCtrl+G");
        });
        MapNotify(300, ui::CBN_SELENDOK, [] { calls.push_back("box"); });
    }
};

struct TestFrame : ui::FrameWnd {
    TestView* view = nullptr;
    TestFrame() {
        MapCommand(100, [] { calls.push_back("frame"); });
        MapCommand(101, [] { calls.push_back("frame101"); });
    }
    bool OnCreateClient(ui::CreateContext*) override {
        view = new TestView;
        // Returning the result passes a failed view creation on to the frame.
        return view->CreateView(this);
    }
};

class CommandRoutingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        calls.clear();
        frame = new TestFrame;
        ASSERT_TRUE(frame->LoadFrame(128));
    }
    void TearDown() override {
        frame->DestroyWindow();
        UiTest::TearDown();
    }
    App app;
    TestFrame* frame = nullptr;
};

TEST_F(CommandRoutingTest, ViewThenFrameThenApplicationFirstHandlerWins) {
    EXPECT_TRUE(frame->RouteCommand(100));
    EXPECT_TRUE(frame->RouteCommand(101));
    EXPECT_FALSE(frame->RouteCommand(999));
    // Without an active view the route starts at the frame, so 100 now logs "frame" although the
    // view still exists.
    frame->SetActiveView(nullptr);
    EXPECT_TRUE(frame->RouteCommand(100));
    // The first 100 stops at the view, 101 falls through to the frame, and 999 adds nothing
    // because no map holds it.
    EXPECT_EQ(calls, (std::vector<std::string>{"view", "frame101", "frame"}));
}

TEST_F(CommandRoutingTest, ApplicationGetsWhatNoWindowHandles) {
    struct Bare : ui::FrameWnd {};
    auto* bare = new Bare;
    ASSERT_TRUE(bare->CreateFrame("bare"));
    // Bare maps nothing itself, so a nonzero result means that the application's handler for 100
    // was reached.
    EXPECT_TRUE(ui::SendMessage(bare, ui::WM_COMMAND, 100) != 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"app"}));
    bare->DestroyWindow();
}

TEST_F(CommandRoutingTest, UpdateRulesOnDemand) {
    ui::CommandState second = frame->QueryCommandState(101);
    EXPECT_FALSE(second.enabled); // the view's rule wins over the frame's handler
    EXPECT_TRUE(second.checked);
    frame->view->enableSecond = true;
    EXPECT_TRUE(frame->QueryCommandState(101).enabled);
    EXPECT_TRUE(frame->QueryCommandState(100).enabled);  // handled, no rule
    EXPECT_FALSE(frame->QueryCommandState(999).enabled); // nobody handles it
}

TEST_F(CommandRoutingTest, MenuFromResourceFollowsUpdateRulesWhenOpened) {
    ASSERT_EQ(frame->GetMenuPopupCount(), 2);
    QMenu* file = frame->GetMenuPopup(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title().toStdString(), "File(&F)");
    auto actions = file->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[0]->text().toStdString(), "First\tCtrl+F");
    // Emitting aboutToShow runs the update rules as a real opening would, without putting a popup
    // on the screen.
    emit file->aboutToShow();
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[2]->isChecked());
    // Taken after the first update, when the rule left the text alone, to show that the later text
    // comes from the rule.
    const QString templateText = actions[2]->text();
    frame->view->enableSecond = true;
    emit file->aboutToShow();
    EXPECT_TRUE(actions[2]->isEnabled());
    EXPECT_NE(templateText.toStdString(), "Second again\tCtrl+G");
    EXPECT_EQ(actions[2]->text().toStdString(), "Second again\tCtrl+G"); // the rule renames the item
    actions[0]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"view"}));
    EXPECT_EQ(frame->FindAccelerator(ui::FCONTROL, 'F'), 100u);
    EXPECT_EQ(frame->GetWindowText(), "Tester");
}

TEST_F(CommandRoutingTest, ToolBarButtonsFromResourceRouteAndUpdate) {
    ui::ToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, ui::TBSTYLE_FLAT,
                             ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_BOTTOM | ui::CBRS_TOOLTIPS, {}, 128));
    ASSERT_TRUE(bar.LoadToolBar(128));
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), 100u);
    EXPECT_EQ(bar.GetButtonStyle(1), ui::TBBS_SEPARATOR);
    EXPECT_EQ(bar.CommandToIndex(102), 3);
    EXPECT_EQ(bar.GetDockedSide(), ui::CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(bar.GetAction(0)->toolTip().toStdString(), "First");
    frame->UpdateControlBars();
    EXPECT_TRUE(bar.GetAction(0)->isEnabled());
    EXPECT_FALSE(bar.GetAction(2)->isEnabled());
    // Index 3 is command 102, which has neither a handler nor a rule here, so the update disables
    // it.
    EXPECT_FALSE(bar.GetAction(3)->isEnabled());
    bar.GetAction(0)->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"view"}));
    EXPECT_EQ(frame->GetControlBar(128), &bar);
}

TEST_F(CommandRoutingTest, ControlNotificationsInABarReachTheView) {
    ui::ToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, ui::TBSTYLE_FLAT, ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_TOP, {}, 129));
    ui::ComboBox box;
    ASSERT_TRUE(box.Create(ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL, ui::Rect(0, 0, 100, 150), &bar, 300));
    box.AddString("one");
    box.AddString("two");
    // Qt's activated signal arrives at the view as CBN_SELENDOK from id 300, the pair its map
    // holds.
    emit box.GetBox()->activated(1);
    auto* own = new QLineEdit(bar.GetClientWidget()); // any Qt control, given an id
    ui::AttachControl(own, 300);
    EXPECT_EQ(ui::GetControlId(own), 300u);
    // The edit shares id 300 with the combo box, so this shows that the notification code must
    // match as well as the id.
    emit own->textChanged("x"); // EN_CHANGE: not mapped by anyone
    EXPECT_EQ(calls, (std::vector<std::string>{"box"}));
}

} // namespace

namespace {

TEST_F(CommandRoutingTest, ToolBarStatesFollowTheRulesWhenIdle) {
    ui::ToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, ui::TBSTYLE_FLAT, ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_TOP, {}, 128));
    ASSERT_TRUE(bar.LoadToolBar(128));
    frame->ShowWindow(ui::SW_SHOW);
    frame->view->enableSecond = true;
    // Starts from the opposite state, so an enabled button afterwards can only be the work of the
    // idle update.
    bar.GetAction(2)->setEnabled(false);
    // Run the loop until it goes idle once (the frame's idle hook was connected first, so it runs first).
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    // Ends the loop after 10 seconds if the dispatcher never goes idle, so the test fails on its
    // checks and does not hang.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(bar.GetAction(2)->isEnabled());
    EXPECT_TRUE(bar.GetAction(2)->isChecked());
}

} // namespace
