/*
 * Checks the drawing parameter bar inside a running main window: its three colour pickers, its
 * line width and style boxes, and what the edit view hears from them. It also covers the flat
 * combo box by itself and the animated icon of the main window. Input goes through real Qt events,
 * but the cursor is placed separately with ui::SetCursorPos, because the controls also look at the
 * cursor's position. Timers are fired by hand so that the tests need not wait, though the real
 * ones may tick in between.
 */
#include <cstdlib>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <ui/Cursor.h>
#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_resources/IconwrightIds.h"
#include "support/ShellFixture.h"

namespace {

using namespace iconwright;

// A notice as the edit view heard it.
struct Notice {
    // For the colour messages wParam holds the colour and lParam the control id. For WM_COMMAND
    // wParam packs the id and the notification code, and lParam is 0.
    ui::UINT message;
    ui::WPARAM wParam;
    ui::LPARAM lParam;
    // Lets whole lists of notices be compared with EXPECT_EQ.
    bool operator==(const Notice&) const = default;
};

// Starts the main window for each test and collects in notices what the edit view is told about
// drawing parameters, in the order it arrives.
class DrawParaBarTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on a started frame.
        ASSERT_TRUE(StartActive());
        frame->GetEditView()->SetDrawParameterHandler(
            [this](ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
                notices.push_back({message, wParam, lParam});
            });
    }
    CDrawParaBar& bar() { return frame->GetParaBar(); }
    QWindow* frameWindow() { return frame->GetWidget()->windowHandle(); }
    // Clicks a picker at `client` with the cursor placed there.
    void ClickPicker(CColorPicker& picker, ui::Point client) {
        // The event is sent to the main window, so the point goes from the picker to the screen
        // and from there into the frame's coordinates.
        const ui::Point screen = picker.ClientToScreen(client);
        ui::SetCursorPos(screen.x, screen.y);
        QTest::mouseClick(frameWindow(), Qt::LeftButton, {},
                          frame->GetWidget()->mapFromGlobal(QPoint(screen.x, screen.y)));
    }
    std::vector<Notice> notices;
};

TEST_F(DrawParaBarTest, ControlsTakeTheButtonsPlacesWithTheirSizesAndFirstValues) {
    struct Picker {
        unsigned id;
        CColorPicker* picker;
        QSize size;
        ui::COLORREF color;
    };
    const Picker pickers[] = {
        {IDC_LINE_COLOR, &bar().GetLineColorPicker(), QSize(40, 30), ui::RGB(0, 0, 255)},
        {IDC_FILL_COLOR, &bar().GetFillColorPicker(), QSize(40, 25), ui::RGB(0, 192, 0)},
        {IDC_BACK_COLOR, &bar().GetBackColorPicker(), QSize(40, 25), ui::RGB(172, 172, 172)},
    };
    for (const Picker& p : pickers) {
        SCOPED_TRACE(p.id);
        // The same widget must sit in the bar's button place, not just one of equal size.
        EXPECT_EQ(bar().GetButtonCtrl(p.id), p.picker->GetWidget());
        EXPECT_EQ(p.picker->GetWidget()->size(), p.size);
        EXPECT_EQ(p.picker->GetColor(), p.color);
        EXPECT_EQ(p.picker->GetDlgCtrlID(), p.id);
        EXPECT_TRUE(p.picker->IsWindowVisible());
    }
    EXPECT_EQ(bar().GetButtonCtrl(IDC_LINE_WIDTH), bar().GetLineWidthBox().GetBox());
    EXPECT_EQ(bar().GetButtonCtrl(IDC_LINE_STYLE), bar().GetLineStyleBox().GetBox());
    EXPECT_EQ(bar().GetLineWidthBox().GetBox()->width(), 45);
    EXPECT_EQ(bar().GetLineStyleBox().GetBox()->width(), 100);
    CFlatCombox& widths = bar().GetLineWidthBox();
    ASSERT_EQ(widths.GetCount(), 10);
    EXPECT_EQ(widths.GetLBText(0), "1");
    EXPECT_EQ(widths.GetLBText(9), "10");
    CFlatCombox& styles = bar().GetLineStyleBox();
    // The order is part of the contract: QueryLineStyle returns the row number, so moving a row
    // would change the meaning of a style.
    const std::vector<std::string> rows = {"----- 实  线", "- - - 虚  线", "..... 点状线",
                                           "-.-.- 单点线", "-..-..双点线", "-...- 三点线"};
    ASSERT_EQ(styles.GetCount(), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(styles.GetLBText(row), rows[row]);
    }
    for (CFlatCombox* box : {&widths, &styles}) {
        EXPECT_EQ(box->GetCurSel(), 0);
        EXPECT_TRUE(box->IsAutoComplete());
        // Completion is switched on although these lists take no typed text; its effect is tested
        // on an editable box further down.
        EXPECT_FALSE(box->GetBox()->isEditable());
    }
    EXPECT_EQ(frame->GetMainBar().GetButtonCtrl(IDC_STATE_SELECT), frame->GetStateBox().GetBox());
}

TEST_F(DrawParaBarTest, BarSitsAtTheBottomOfTheMainWindow) {
    EXPECT_EQ(bar().GetDockedSide(), ui::CBRS_BOTTOM);
    EXPECT_EQ(bar().GetWindowText(), "Select drawing parameter");
    // Mapped into the frame's coordinates, so that the bar's top can be compared with half of the
    // window's height.
    const QPoint barTop = bar().GetWidget()->mapTo(frame->GetWidget(), QPoint(0, 0));
    EXPECT_GT(barTop.y(), frame->GetWidget()->height() / 2);
    if (const char* folder = std::getenv("ICONWRIGHT_SCREENSHOTS")) {
        frame->GetWidget()->grab().save(QString(folder) + "/mainframe.png");
    }
}

// Width rows count from 0 while their texts start at "1", so row 9 reads as thickness 10. Styles
// are the plain row number, so row 5 stays 5.
TEST_F(DrawParaBarTest, ReadOutsGiveWidthRowPlusOneAndTheStyleRow) {
    const std::tuple<int, int, short, short> cases[] = {{0, 0, 1, 0}, {9, 5, 10, 5}, {4, 2, 5, 2}};
    for (const auto& [widthRow, styleRow, thick, style] : cases) {
        bar().GetLineWidthBox().SetCurSel(widthRow);
        bar().GetLineStyleBox().SetCurSel(styleRow);
        EXPECT_EQ(frame->QueryLineThick(), thick);
        EXPECT_EQ(frame->QueryLineStyle(), style);
    }
    bar().GetLineStyleBox().SetCurSel(5);
    EXPECT_EQ(bar().GetLineStyleBox().GetLBText(frame->QueryLineStyle()), "-...- 三点线");
    // Hands the bar's values to the edit view, whose background must then be the first value of
    // the back colour picker.
    frame->ApplyDrawParameters();
    EXPECT_EQ(frame->GetEditView()->GetBackground(), ui::RGB(172, 172, 172));
}

TEST_F(DrawParaBarTest, EditViewHearsThePickersAndTheBoxes) {
    CColorPicker& line = bar().GetLineColorPicker();
    // Four pixels from the right edge lies on the arrow part, which opens the palette instead of
    // applying the colour.
    ClickPicker(line, ui::Point(line.GetClientRect().right - 4, 10));
    ASSERT_NE(line.GetPopup(), nullptr);
    QTest::keyClick(frameWindow(), Qt::Key_Right); // the chosen cell: blue
    QTest::keyClick(frameWindow(), Qt::Key_Right); // "Blue-grey"
    QTest::keyClick(frameWindow(), Qt::Key_Return);
    const ui::COLORREF blueGrey = ui::RGB(123, 123, 192);
    CColorPicker& back = bar().GetBackColorPicker();
    // A point near the left edge is on the colour part, so this click applies the grey already
    // shown and opens nothing.
    ClickPicker(back, ui::Point(6, 8));
    QComboBox* widths = bar().GetLineWidthBox().GetBox();
    widths->setFocus();
    // Moves from row 0 to row 1, which is why the thickness read at the end is 2; the style box
    // below goes from 0 to 1 in the same way.
    QTest::keyClick(widths, Qt::Key_Down);
    QComboBox* styles = bar().GetLineStyleBox().GetBox();
    styles->setFocus();
    QTest::keyClick(styles, Qt::Key_Down);
    // The list is exact: the edit view hears one notice for each of the four actions and nothing
    // about the palette opening or closing.
    EXPECT_EQ(notices, (std::vector<Notice>{
                           {WM_COLOR_SELCHANGE, blueGrey, IDC_LINE_COLOR},
                           {WM_COLOR_APPLY, ui::RGB(172, 172, 172), IDC_BACK_COLOR},
                           {ui::WM_COMMAND, ui::MAKEWPARAM(IDC_LINE_WIDTH, ui::CBN_SELENDOK), 0},
                           {ui::WM_COMMAND, ui::MAKEWPARAM(IDC_LINE_STYLE, ui::CBN_SELENDOK), 0},
                       }));
    EXPECT_EQ(frame->QueryLineThick(), 2);
    EXPECT_EQ(frame->QueryLineStyle(), 1);
}

TEST_F(DrawParaBarTest, DropDownsAre150PixelsHighWithAVerticalScrollBar) {
    for (CFlatCombox* box : {&frame->GetStateBox(), &bar().GetLineWidthBox(), &bar().GetLineStyleBox()}) {
        SCOPED_TRACE(box->GetDlgCtrlID());
        EXPECT_EQ(box->GetDropHeight(), 150);
        // The list has to be shown for its window to get its real height.
        box->GetBox()->showPopup();
        QAbstractItemView* list = box->GetBox()->view();
        EXPECT_EQ(list->window()->height(), 150);
        EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        if (box == &frame->GetStateBox()) {
            // A scroll range above 0 means that the rows do not fit, which is checked for the
            // longest list.
            EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "13 rows scroll in 150 pixels";
        }
        // Closed before the next box is opened, so that two lists are not up at once.
        box->GetBox()->hidePopup();
    }
}

TEST_F(DrawParaBarTest, FlatFrameRisesUnderTheCursorOrWithFocusAndSinksWhilePressed) {
    CFlatCombox& box = bar().GetLineWidthBox();
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kNormal);
    const ui::Rect place = box.GetWindowRect();
    ui::SetCursorPos(place.left + 5, place.top + 5);
    // The move event raises the frame and starts the check timer. The cursor was placed first,
    // because the timer's check looks at the cursor and not at the event.
    QTest::mouseMove(frameWindow(), frame->GetWidget()->mapFromGlobal(QPoint(place.left + 5, place.top + 5)));
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kRaised);
    EXPECT_TRUE(box.IsTimerRunning(CFlatCombox::kCheckTimerId));
    // The cursor leaves without a mouse event, so the timer is what notices it. It sinks the frame
    // and then stops itself.
    ui::SetCursorPos(0, 0);
    ASSERT_TRUE(box.FireTimer(CFlatCombox::kCheckTimerId));
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kNormal);
    EXPECT_FALSE(box.IsTimerRunning(CFlatCombox::kCheckTimerId));

    // Hovered again, then the button goes down on it: pressed at the next check.
    ui::SetCursorPos(place.left + 8, place.top + 5);
    QTest::mouseMove(frameWindow(), frame->GetWidget()->mapFromGlobal(QPoint(place.left + 8, place.top + 5)));
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kRaised);
    QTest::mousePress(frameWindow(), Qt::LeftButton, {},
                      frame->GetWidget()->mapFromGlobal(QPoint(place.left + 8, place.top + 5)));
    // The press runs the event loop, where the real 10 ms tick may already have made the check.
    if (box.IsTimerRunning(CFlatCombox::kCheckTimerId))
        box.FireTimer(CFlatCombox::kCheckTimerId);
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kPressed);
    // Once pressed, the box no longer needs the check, so the timer must have stopped here as
    // well.
    EXPECT_FALSE(box.IsTimerRunning(CFlatCombox::kCheckTimerId));
    // Puts away the list that the press may have opened.
    box.GetBox()->hidePopup();
}

TEST_F(DrawParaBarTest, FlatFrameFollowsTheFocusAndShowsRaisedPixels) {
    CFlatCombox& box = bar().GetLineStyleBox();
    // Keeps the cursor off the box, so that focus alone can raise the frame.
    ui::SetCursorPos(0, 0);
    box.GetBox()->setFocus();
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kRaised);
    const QImage raised = box.GetBox()->grab().toImage();
    EXPECT_EQ(raised.pixelColor(0, 0), QColor(255, 255, 255)); // highlight at the top left
    // The bottom right corner carries the shadow; together with the white corner this makes the
    // raised edge.
    EXPECT_EQ(raised.pixelColor(raised.width() - 1, raised.height() - 1), QColor(128, 128, 128));
    // Moving the focus elsewhere must redraw the frame flat, with the corner back in the face
    // colour 192.
    frame->GetEditView()->SetFocus();
    EXPECT_EQ(box.GetDrawnState(), CFlatCombox::kNormal);
    const QImage flat = box.GetBox()->grab().toImage();
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(192, 192, 192));
}

TEST_F(DrawParaBarTest, AutoCompletionFillsInTheFirstMatchingRowOfAnEditableBox) {
    // The bar's own boxes cannot be edited, so the test makes one that can.
    CFlatCombox box;
    ASSERT_TRUE(box.Create(ui::CBS_DROPDOWN | ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect(0, 0, 100, 150),
                           &frame->GetMainBar(), 999));
    for (const char* row : {"alpha", "beta", "betamax"}) {
        box.AddString(row);
    }
    box.EnableAutoComplete(true);
    QLineEdit* edit = box.GetBox()->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->clear();
    // Both "beta" and "betamax" begin with "bet", and the earlier row wins. The completed "a" is
    // left selected, so that typing on replaces it.
    QTest::keyClicks(edit, "bet");
    EXPECT_EQ(edit->text(), "beta");
    EXPECT_EQ(edit->selectedText(), "a");
    EXPECT_EQ(box.GetCurSel(), 1);
    edit->clear();
    // No row begins with "x", so the text stays as typed with the cursor behind it.
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "x");
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(DrawParaBarTest, MainWindowCarriesEachIconFrameAsItsIcon) {
    // What the window system is given: the icon of the main window's own window.
    // The real timer may have ticked while the window was being shown, so count from where it stands.
    const int start = frame->GetAnimateIcon().GetCurrentFrame();
    std::vector<QImage> shown;
    for (int tick = 0; tick < 5; ++tick) {
        // Each firing moves the icon on by one frame, without waiting for the real timer.
        ASSERT_TRUE(frame->FireTimer(kAnimateTimerId));
        // Brought to one pixel format, so that the comparisons below depend on the pixels alone.
        shown.push_back(
            frameWindow()->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // The icon has four frames. From frame 2, five ticks show 3, 0, 1, 2, 3, and (2 + 5) % 4 is 3.
    EXPECT_EQ(frame->GetAnimateIcon().GetCurrentFrame(), (start + 5) % 4);
    for (int frameIndex = 1; frameIndex < 4; ++frameIndex) {
        EXPECT_NE(shown[frameIndex], shown[frameIndex - 1]) << frameIndex;
    }
    // The fifth picture is a full round after the first, so the two must be equal wherever the
    // count began.
    EXPECT_EQ(shown[4], shown[0]);
}

} // namespace
