/*
 * Tests popups that take the input while their owner stays active, and also timers fired on
 * demand, tool tips and the scripted colour dialog. LogWnd turns each event it handles into a line
 * of text, so comparing whole logs also reveals events that should not have come. The fixture
 * shows and activates an owner window with an empty log, and the popup tests create a second
 * LogWnd on top of it. Events that would need a real window system or a resting mouse are emitted
 * or sent by the tests themselves.
 */
#include "support/UiTestSupport.h"

#include <ui/PopupWnd.h>
#include <ui/ScriptedPrompter.h>
#include <ui/TimerTick.h>
#include <ui/ToolTipCtrl.h>

#include <QGuiApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

using uitest::UiTest;

// Logs what reaches it.
struct LogWnd : ui::PopupWnd {
    std::vector<std::string> log;
    // The number is the virtual key code, so the down arrow is logged as 40 and the up arrow as
    // 38.
    void OnKeyDown(unsigned vk, unsigned, unsigned) override { log.push_back("key " + std::to_string(vk)); }
    void OnLButtonDown(unsigned, ui::Point p) override {
        log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnTimer(unsigned id) override { log.push_back("timer " + std::to_string(id)); }
    void OnActivateApp(bool active) override { log.push_back(active ? "active" : "inactive"); }
};

class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(owner.Create(nullptr, ui::Rect(0, 0, 300, 200), 0, ui::WS_VISIBLE));
        owner.GetWidget()->move(100, 100);
        owner.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner.GetWidget()));
        owner.SetFocus();
        owner.log.clear(); // the first activation of the process is heard too
    }
    LogWnd owner;
};

TEST_F(PopupTest, CapturingPopupGetsMouseAndKeysWhileTheOwnerStaysActive) {
    LogWnd popup;
    ASSERT_TRUE(popup.CreatePopup(&owner, ui::Rect(150, 150, 250, 220)));
    ASSERT_TRUE(popup.CaptureInput());
    EXPECT_TRUE(popup.HasKeyboard());
    QWindow* ownerWindow = owner.GetWidget()->windowHandle();
    // The input goes to the owner's window, because that window keeps the focus; the capture must
    // redirect it to the popup.
    QTest::keyClick(ownerWindow, Qt::Key_Down);
    QTest::mousePress(ownerWindow, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(ownerWindow, Qt::LeftButton, {}, QPoint(10, 10));
    // The click lies left of the popup, so its x is negative in the popup's coordinates. The
    // captured press is still delivered, with the position converted.
    const ui::Point at = popup.ScreenToClient(owner.ClientToScreen(ui::Point(10, 10)));
    EXPECT_LT(at.x, 0);
    // There are two entries for three inputs, since LogWnd does not log the release of a mouse
    // button.
    EXPECT_EQ(popup.log, (std::vector<std::string>{"key 40", "down " + std::to_string(at.x) + "," +
                                                                 std::to_string(at.y)}));
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(QGuiApplication::focusWindow(), ownerWindow);

    popup.ReleaseInput();
    EXPECT_FALSE(popup.HasKeyboard());
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
    // A key sent to the same window now reaches the owner again, and its log holds nothing from
    // the time of the capture.
    QTest::keyClick(ownerWindow, Qt::Key_Up);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"key 38"}));
}

TEST_F(PopupTest, DestroyingThePopupGivesTheInputBack) {
    LogWnd popup;
    ASSERT_TRUE(popup.CreatePopup(&owner, ui::Rect(150, 150, 250, 220)));
    popup.CaptureInput();
    // ReleaseInput is not called first, so destroying the popup must itself give up the keyboard
    // and the mouse; otherwise input would keep going to a window that is gone.
    popup.DestroyWindow();
    ui::PumpMessages();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
}

TEST_F(PopupTest, LosingTheApplicationActivationReachesTopLevelWindowsAndPopups) {
    LogWnd popup;
    ASSERT_TRUE(popup.CreatePopup(&owner, ui::Rect(150, 150, 250, 220)));
    owner.log.clear();
    // What the window system reports when another program's window is activated (the offscreen platform
    // never does so by itself).
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // The popup's log was not cleared, so this also shows that creating the popup logged nothing.
    EXPECT_EQ(popup.log, (std::vector<std::string>{"inactive", "active"}));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"inactive", "active"}));
}

TEST_F(PopupTest, TimerTickFiresAtOnceOnlyForARunningTimer) {
    // A minute will not pass during the test, so the single "timer 7" in the log comes from
    // FireTimerTick.
    ASSERT_EQ(owner.SetTimer(7, 60000), 7u);
    EXPECT_TRUE(ui::FireTimerTick(owner, 7));
    EXPECT_FALSE(ui::FireTimerTick(owner, 8));
    owner.KillTimer(7);
    EXPECT_FALSE(ui::FireTimerTick(owner, 7));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"timer 7"}));
}

TEST_F(PopupTest, ToolTipsShowTheTextOfTheRectangleUnderTheMouse) {
    ui::ToolTipCtrl tips;
    // Before Create there is no window to attach to, so the tool is refused, and it is missing
    // from the count of 2 below.
    EXPECT_FALSE(tips.AddTool("early", ui::Rect(0, 0, 5, 5), 1));
    ASSERT_TRUE(tips.Create(&owner));
    tips.AddTool("Black", ui::Rect(0, 0, 18, 18), 1);
    tips.AddTool("Pale green ", ui::Rect(18, 0, 36, 18), 2);
    EXPECT_EQ(tips.GetToolCount(), 2);
    // The second rectangle runs from 18 to 36, so x = 20 falls in it and x = 40 lies beyond both.
    // The trailing space of the text is kept.
    EXPECT_EQ(tips.HitTest({20, 5}), "Pale green ");
    EXPECT_EQ(tips.HitTest({40, 5}), "");
    // The event carries the same point twice, relative to the owner and relative to the screen.
    QHelpEvent help(QEvent::ToolTip, QPoint(20, 5), owner.GetWidget()->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(owner.GetWidget(), &help);
    EXPECT_EQ(QToolTip::text(), "Pale green ");
    // The tip belongs to the whole application, so it would otherwise still be showing in a later
    // test.
    QToolTip::hideText();
}

TEST_F(PopupTest, ColourDialogStartsOnTheGivenColourOnlyWithRgbInit) {
    // While this object exists, GetPrompter leads to it, so no real colour dialog opens and each
    // call is recorded.
    ui::ScriptedPrompter prompter;
    ui::COLORREF color = ui::RGB(10, 20, 30);
    ui::GetPrompter().ChooseColor(&owner, color, ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR);
    ui::GetPrompter().ChooseColor(&owner, color, ui::CC_FULLOPEN);
    ASSERT_EQ(prompter.Records().size(), 2u);
    EXPECT_EQ(prompter.Records()[0].initialColor, ui::RGB(10, 20, 30));
    EXPECT_EQ(prompter.Records()[0].type, ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR);
    // Without CC_RGBINIT the colour passed in is ignored as a start value, and the dialog begins
    // with black.
    EXPECT_EQ(prompter.Records()[1].initialColor, ui::RGB(0, 0, 0));
    EXPECT_EQ(color, ui::RGB(10, 20, 30)); // cancelled: unchanged
}

} // namespace
