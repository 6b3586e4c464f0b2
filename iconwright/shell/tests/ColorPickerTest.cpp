/*
 * Checks the colour picker button and its palette popup by sending mouse and key events and
 * comparing the colour, the popup and the messages heard. The fixture's log keeps the messages as
 * receiver, name, colour and control id, with receivers "1" and "2" for the two notify windows.
 * Many tests open the popup, clear the log to drop the DROPDOWN message, act, and then compare the
 * whole log, so an extra or reordered message fails them. The colour shown at the start is kBlue,
 * which is cell 13.
 */
#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>

#include <ui/SystemMetrics.h>
#include <ui/TimerTick.h>

#include "iconwright_shell/ColorTable.h"
#include "support/PickerFixture.h"

namespace {

using shelltest::Heard;
using shelltest::PickerFixture;

class ColorPickerTest : public PickerFixture {};

constexpr ui::COLORREF kRed = ui::RGB(255, 0, 0); // cell 16

// The greys 126 and 128 close in on the point where the text colour switches. Pure blue must count
// as dark and pure green as light, although both have the same channel sum, so a plain average of
// the channels would not pass.
TEST(ColorPickerContrastTest, TextIsLightOnDarkAndDarkOnLightColours) {
    const std::pair<ui::COLORREF, ui::COLORREF> cases[] = {
        {ui::RGB(0, 0, 0), ui::RGB(192, 192, 192)},    {ui::RGB(126, 126, 126), ui::RGB(192, 192, 192)},
        {ui::RGB(128, 128, 128), ui::RGB(50, 50, 50)}, {ui::RGB(0, 0, 255), ui::RGB(192, 192, 192)},
        {ui::RGB(0, 255, 0), ui::RGB(50, 50, 50)},     {ui::RGB(255, 255, 255), ui::RGB(50, 50, 50)},
    };
    for (const auto& [background, text] : cases) {
        EXPECT_EQ(CColorPicker::ContrastTextColor(background), text) << std::hex << background;
    }
}

TEST_F(ColorPickerTest, SetUpSizesTheButtonFromTheArrowSquareAndColoursFollowTheMode) {
    EXPECT_EQ(picker.GetClientRect(), ui::Rect(0, 0, 40, 20));
    // The arrow square is 16 x 16 (22 to 38 and 2 to 18), which leaves a border of 2 pixels on the
    // top, right and bottom of the 40 x 20 button.
    EXPECT_EQ(picker.GetArrowRect(), ui::Rect(22, 2, 38, 18));
    EXPECT_EQ(picker.GetBkColor(), kBlue);
    EXPECT_EQ(picker.GetTextColor(), ui::RGB(192, 192, 192));
    // In mode 1 SetColor and GetColor work on the text colour, so the blue background must survive
    // the change to red.
    picker.SetSelectionMode(1);
    picker.SetColor(kRed);
    EXPECT_EQ(picker.GetTextColor(), kRed);
    EXPECT_EQ(picker.GetBkColor(), kBlue);
    EXPECT_EQ(picker.GetColor(), kRed);
    // The colour part shows the background colour.
    EXPECT_EQ(picker.GetSurface().pixelColor(5, 4), QColor(0, 0, 255));
}

// Window "1" hears of the opening and closing as well, while window "2" gets just SELENDOK and
// SELCHANGE. The order matters: the popup closes first, then the selection ends, then the change
// is told. CLOSEUP already carries the new colour.
TEST_F(ColorPickerTest, OnePickReachesBothNotifyWindowsInOrder) {
    CColorPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), 13);
    EXPECT_EQ(log, (std::vector<Heard>{{"1", "DROPDOWN", kBlue, kId}}));
    log.clear();
    const QPoint middle = HoverCell(16);
    EXPECT_EQ(popup->GetCurrentCell(), 16);
    // The release makes the pick; no press is sent in the popup here.
    QTest::mouseRelease(PopupWindow(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(picker.GetColor(), kRed);
    EXPECT_EQ(log, (std::vector<Heard>{{"1", "CLOSEUP", kRed, kId},
                                       {"1", "SELENDOK", kRed, kId},
                                       {"2", "SELENDOK", kRed, kId},
                                       {"1", "SELCHANGE", kRed, kId},
                                       {"2", "SELCHANGE", kRed, kId}}));
}

// SELENDOK tells that the user finished choosing, even when the colour is the same; SELCHANGE is
// kept for a real change.
TEST_F(ColorPickerTest, PickingTheShownColourSendsNoSelChange) {
    ASSERT_NE(OpenPopup(), nullptr);
    log.clear();
    Key(Qt::Key_Right); // to the chosen cell, the blue shown
    EXPECT_EQ(picker.GetPopup()->GetCurrentCell(), 13);
    Key(Qt::Key_Return);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(log, (std::vector<Heard>{{"1", "CLOSEUP", kBlue, kId},
                                       {"1", "SELENDOK", kBlue, kId},
                                       {"2", "SELENDOK", kBlue, kId}}));
}

TEST_F(ColorPickerTest, SpaceEndsWithTheHighlightedColour) {
    ASSERT_NE(OpenPopup(), nullptr);
    Key(Qt::Key_Right);
    // One row down adds ten to the cell number, as the palette has ten cells in a row.
    Key(Qt::Key_Down); // 13 -> 23
    Key(Qt::Key_Space);
    EXPECT_EQ(picker.GetColor(), kColorTable[23].crColor);
}

// APPLY goes out on the press, before the button is released, and reaches both windows. The
// release then adds a DROPDOWN to window "1", although no popup is open.
TEST_F(ColorPickerTest, PressOnTheColourPartAppliesTheColourWithoutAPopup) {
    const QPoint at = PickerPoint(ui::Point(8, 10));
    QTest::mousePress(holder.GetWidget()->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(log, (std::vector<Heard>{{"1", "APPLY", kBlue, kId}, {"2", "APPLY", kBlue, kId}}));
    QTest::mouseRelease(holder.GetWidget()->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(log.back(), (Heard{"1", "DROPDOWN", kBlue, kId}));
}

TEST_F(ColorPickerTest, EscapeRestoresTheColourAtOpeningAndTheButtonKeepsIt) {
    // With tracking on, hovering changes the picker's own colour at once, so Escape has something
    // to restore.
    picker.SetTrackSelection(true);
    ASSERT_NE(OpenPopup(), nullptr);
    log.clear();
    HoverCell(16);
    EXPECT_EQ(picker.GetColor(), kRed); // the button follows the highlight
    Key(Qt::Key_Escape);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(picker.GetColor(), kBlue);
    // The log was cleared before the hover, so this also shows that following the highlight sends
    // none of the logged messages.
    EXPECT_EQ(log, (std::vector<Heard>{{"1", "CLOSEUP", kBlue, kId},
                                       {"1", "SELENDCANCEL", kBlue, kId},
                                       {"2", "SELENDCANCEL", kBlue, kId}}));
}

TEST_F(ColorPickerTest, ReleaseOutsideThePopupCancels) {
    ASSERT_NE(OpenPopup(), nullptr);
    HoverCell(16);
    // The point is relative to the popup, so negative coordinates lie above and to the left of it.
    QTest::mouseRelease(PopupWindow(), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(picker.GetColor(), kBlue);
    EXPECT_EQ(MessagesTo("2"), (std::vector<Heard>{{"2", "SELENDCANCEL", kBlue, kId}}));
}

TEST_F(ColorPickerTest, CustomBoxAsksTheColourDialogStartedOnTheShownColour) {
    const ui::COLORREF dialogColor = ui::RGB(12, 34, 56);
    // Answers are used in order: the first dialog is cancelled, the second returns a colour.
    prompter.AnswerColor(std::nullopt);
    prompter.AnswerColor(dialogColor);
    // The cancelled round must come first. It leaves the picker on blue, so the second dialog
    // starts on blue as well, which the records check below.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        ASSERT_NE(OpenPopup(), nullptr);
        log.clear();
        HoverCell(PaletteGrid::kCustomBox);
        Key(Qt::Key_Return);
        EXPECT_EQ(picker.GetPopup(), nullptr);
        EXPECT_EQ(picker.GetColor(), accepted ? dialogColor : kBlue);
        EXPECT_EQ(MessagesTo("2").front().message, accepted ? "SELENDOK" : "SELENDCANCEL");
    }
    ASSERT_EQ(prompter.Records().size(), 2u);
    for (const auto& record : prompter.Records()) {
        EXPECT_EQ(record.kind, ui::ScriptedPrompter::Kind::Color);
        EXPECT_EQ(record.initialColor, kBlue);
        EXPECT_EQ(record.type, ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR);
    }
}

TEST_F(ColorPickerTest, DefaultBoxPicksTheDefaultColour) {
    ASSERT_NE(OpenPopup(), nullptr);
    HoverCell(PaletteGrid::kDefaultBox);
    Key(Qt::Key_Return);
    // The picker keeps the special default value itself; turning it into a visible colour is left
    // to the drawing.
    EXPECT_EQ(picker.GetColor(), CLR_DEFAULT_COLOR);
    // Drawn in the button face colour; the palette then starts on the default box.
    EXPECT_EQ(picker.GetSurface().pixelColor(5, 4), QColor(192, 192, 192));
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(picker.GetPopup()->GetChosenCell(), PaletteGrid::kDefaultBox);
}

TEST_F(ColorPickerTest, NearTheBottomEdgeThePopupOpensAbove) {
    const int screenHeight = ui::GetSystemMetrics(ui::SM_CYSCREEN);
    // Puts the button 50 pixels above the bottom of the screen, too close for the palette to fit
    // below it.
    PlaceHolder(ui::Point(300, screenHeight - 50));
    ASSERT_NE(OpenPopup(), nullptr);
    const ui::Rect popup = picker.GetPopup()->GetWindowRect();
    // The popup's bottom edge lines up with the bottom of the button, not with its top, so the two
    // overlap.
    EXPECT_EQ(popup.bottom, picker.GetWindowRect().bottom);
    EXPECT_EQ(popup.left, picker.GetWindowRect().left);
}

TEST_F(ColorPickerTest, LosingTheApplicationActivationCancelsAnOpenPopup) {
    ASSERT_NE(OpenPopup(), nullptr);
    HoverCell(16);
    // Emitting the signal by hand runs the connected slots without the test really having to lose
    // the activation.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(picker.GetColor(), kBlue);
    EXPECT_EQ(MessagesTo("2"), (std::vector<Heard>{{"2", "SELENDCANCEL", kBlue, kId}}));
    // Tells the listeners that the application is active again, so that later tests do not start
    // from the inactive state.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(ColorPickerTest, PickerGoingAwayClosesItsPopupSilently) {
    ASSERT_NE(OpenPopup(), nullptr);
    log.clear();
    picker.DestroyWindow();
    ui::PumpMessages();
    EXPECT_EQ(picker.GetPopup(), nullptr);
    // A keyboard grab left behind by the popup would keep taking keys meant for other windows.
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(log.empty());
}

// Here the parent window is destroyed instead of the picker, and the popup must still close
// without a message.
TEST_F(ColorPickerTest, WindowGoingAwayTakesThePopupWithIt) {
    ASSERT_NE(OpenPopup(), nullptr);
    log.clear();
    holder.DestroyWindow();
    ui::PumpMessages();
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(ColorPickerTest, HotWhileTheCursorIsOverTheButtonOnTheTimer) {
    // Called for placing the cursor; the returned point is not needed. The button does not turn
    // hot from the move itself but at the next timer tick, which is fired by hand to avoid
    // waiting.
    PickerPoint(ui::Point(5, 5));
    EXPECT_FALSE(picker.IsHot());
    ASSERT_TRUE(ui::FireTimerTick(picker, CColorPicker::kHotTimerId));
    EXPECT_TRUE(picker.IsHot());
    ui::SetCursorPos(0, 0);
    ui::FireTimerTick(picker, CColorPicker::kHotTimerId);
    EXPECT_FALSE(picker.IsHot());
}

TEST_F(ColorPickerTest, PopupShowsATidyPaletteWithNamesAsToolTips) {
    CColorPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // One tool tip for each of the 40 colour cells; the two text boxes add none to the count.
    EXPECT_EQ(popup->GetToolTips().GetToolCount(), 40);
    EXPECT_EQ(popup->GetToolTips().HitTest(popup->GetGrid().GetCellRect(35).CenterPoint()), "Pale green ");
    EXPECT_EQ(popup->GetToolTips().HitTest(popup->GetGrid().GetCellRect(0).CenterPoint()), "Black");
    EXPECT_TRUE(popup->HasKeyboard());
    // Draws anything still pending, so that the surface read next is up to date.
    popup->UpdateWindow();
    const QImage surface = popup->GetSurface();
    for (int cell = 0; cell < 40; ++cell) {
        const ui::Point middle = popup->GetGrid().GetCellRect(cell).CenterPoint();
        const ui::COLORREF color = kColorTable[cell].crColor;
        EXPECT_EQ(surface.pixelColor(middle.x, middle.y),
                  QColor(ui::GetRValue(color), ui::GetGValue(color), ui::GetBValue(color)))
            << "cell " << cell;
    }
    // Both text boxes carry text: dark pixels in their middle line.
    for (const int box : {PaletteGrid::kDefaultBox, PaletteGrid::kCustomBox}) {
        const ui::Rect rect = popup->GetGrid().GetCellRect(box);
        int dark = 0;
        for (int x = rect.left; x < rect.right; ++x) {
            // Adds 1 for each pixel darker than grey 100. Asking for more than 3 keeps a dark
            // pixel at either end of the line from passing for text.
            dark += qGray(surface.pixel(x, rect.CenterPoint().y)) < 100;
        }
        EXPECT_GT(dark, 3) << "box " << box;
    }
    // Saves the palette for viewing when the variable names a folder; the result of the test does
    // not depend on it.
    if (const char* folder = std::getenv("ICONWRIGHT_SCREENSHOTS")) {
        surface.save(QString(folder) + "/palette.png");
    }
}

} // namespace
