/*
 * Tests an owner-drawn button with the mouse, the keyboard and the press action of a screen
 * reader. StateButton records the state of each drawing and counts clicks, and Holder records the
 * command ids that reach the parent. Mouse and key events go to the holder's window and not to the
 * button, so they have to find the button by position or by focus.
 */
#include "support/UiTestSupport.h"

#include <ui/DC.h>
#include <ui/FrameWnd.h>
#include <ui/OwnerDrawButton.h>

#include <QAccessible>
#include <QTest>

namespace {

using uitest::UiTest;

// Records the state of every drawing and each click.
struct StateButton : ui::OwnerDrawButton {
    std::vector<unsigned> drawn;
    int clicks = 0;
    void DrawItem(ui::DrawItemStruct& dis) override {
        drawn.push_back(dis.itemState);
        // Black for pressed and green otherwise, so that a single pixel of the surface tells which
        // state was painted.
        dis.pDC->FillSolidRect(dis.rcItem,
                               (dis.itemState & ui::ODS_SELECTED) ? ui::RGB(0, 0, 0) : ui::RGB(0, 200, 0));
    }
    void OnClicked() override {
        ++clicks;
        // Counting does not replace the button's own click handling, which still runs afterwards.
        ui::OwnerDrawButton::OnClicked();
    }
};

// A top-level window holding the button, hearing its BN_CLICKED.
struct Holder : ui::Wnd {
    std::vector<unsigned> commands;
    Holder() {
        // The range takes in every 16-bit id except 0, so a command with a wrong id would be
        // recorded and noticed.
        MapCommandRange(1, 0xFFFF, [this](unsigned id) { commands.push_back(id); });
    }
};

class OwnerDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(holder.Create(nullptr, ui::Rect(0, 0, 120, 60), 0, ui::WS_VISIBLE));
        ASSERT_TRUE(button.Create("", ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect(10, 10, 50, 35), &holder, 77));
        holder.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.GetWidget()));
        // Drawings made while the window was shown and activated are dropped, so the tests start
        // from an empty list.
        button.drawn.clear();
    }
    QWindow* window() { return holder.GetWidget()->windowHandle(); }

    Holder holder;
    // Declared after the holder, so it is destroyed before its parent window.
    StateButton button;
};

TEST_F(OwnerDrawTest, PressDrawsSelectedAndReleaseOverTheButtonClicks) {
    // The point 20, 20 of the holder lies inside the button, which covers 10, 10 to 50, 35.
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_FALSE(button.drawn.empty());
    EXPECT_EQ(button.drawn.back(), ui::ODS_SELECTED | ui::ODS_FOCUS);
    // The surface has the button's own coordinates, so 5, 5 is a point near its top left corner.
    EXPECT_EQ(button.GetSurface().pixelColor(5, 5), QColor(0, 0, 0));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(button.drawn.back(), ui::ODS_FOCUS);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(holder.commands, (std::vector<unsigned>{77}));
}

TEST_F(OwnerDrawTest, ReleaseAwayFromTheButtonIsNoClick) {
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(20, 20));
    // Dragging to 100, 50 leaves the button. It is redrawn unpressed before the release but keeps
    // the focus.
    QTest::mouseMove(window(), QPoint(100, 50));
    EXPECT_EQ(button.drawn.back(), ui::ODS_FOCUS);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(OwnerDrawTest, SpaceClicksAndDisablingDrawsDisabled) {
    button.SetFocus();
    // Press and release are sent separately, so that the pressed drawing in between can be
    // checked.
    QTest::keyPress(window(), Qt::Key_Space);
    EXPECT_EQ(button.drawn.back(), ui::ODS_SELECTED | ui::ODS_FOCUS);
    QTest::keyRelease(window(), Qt::Key_Space);
    EXPECT_EQ(button.clicks, 1);
    button.EnableWindow(false);
    // Only these two bits are tested, so it does not matter whether the focus bit is set.
    EXPECT_TRUE(button.drawn.back() & ui::ODS_DISABLED);
    EXPECT_FALSE(button.drawn.back() & ui::ODS_SELECTED);
}

} // namespace

// Screen readers meet the button as a push button named by its tool tip (else its caption) and can press it.
TEST_F(OwnerDrawTest, IsAPushButtonNamedByItsToolTipThatAReaderCanPress) {
    // Qt owns the interface it returns, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button.GetWidget());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    // The ampersand marks the shortcut letter and is not part of the name. There is no tool tip
    // yet, so the caption counts.
    button.SetWindowText("&Pick");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Pick");
    button.GetWidget()->setToolTip("Line colour");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Line colour");
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The action must take the same way as a mouse click, raising the count and sending command 77
    // to the parent.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(holder.commands, (std::vector<unsigned>{77}));
}
