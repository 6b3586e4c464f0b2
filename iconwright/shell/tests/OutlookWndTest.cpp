/*
 * Exercises the icon list with folder buttons by sending it mouse events and reading back its
 * rectangles, item order, cursor and painted pixels. The fixture creates an owner window that
 * records notifications and an image list with one red and one blue picture; Open() then builds
 * and shows the list a test needs. Clicks should arrive at the owner as notes, while drags should
 * change only the order. Timers are fired by hand where a single tick matters, so those checks
 * don't wait for real time.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <ui/Cursor.h>
#include <ui/ImageList.h>
#include <ui/Resources.h>
#include <ui/SystemMetrics.h>
#include <ui/WinApp.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/COutlookWnd.h"

namespace {

using Notes = std::vector<std::pair<int, int>>;

// Receives the list's notifications.
class Recorder : public ui::Wnd {
public:
    Recorder() {
        // Keeps kind and item position in order of arrival. Tests compare the whole list, so an
        // extra, missing or misplaced notification fails.
        MapMessage(WM_OUTLOOK_NOTIFY, [this](ui::WPARAM kind, ui::LPARAM position) -> ui::LRESULT {
            notes.emplace_back(static_cast<int>(kind), static_cast<int>(position));
            return 0;
        });
    }
    Notes notes;
};

// The size equals that of the image list's entries, and a single colour lets one pixel tell which
// picture was drawn and where.
QImage Solid(QColor color) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class OutlookWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget is created, so this comes ahead of the
        // owner window.
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
        ASSERT_TRUE(owner.Create(nullptr, ui::Rect(0, 0, 10, 10), 0, 0));
        icons.Create(64, 64, ui::ILC_COLOR16, 20, 1);
        // Red becomes image 0 and blue image 1. Open() gives item i the image i % 2, so items 0
        // and 2 are red and item 1 is blue.
        icons.Add(Solid(Qt::red));
        icons.Add(Solid(Qt::blue));
    }
    void TearDown() override {
        // A test that stops in the middle of a drag may leave the mouse captured. The capture is
        // released before the windows go, and the messages still waiting are handled last.
        ui::Wnd::ReleaseCapture();
        list.DestroyWindow();
        owner.DestroyWindow();
        ui::PumpMessages();
    }
    // A shown list of `height` pixels with one folder of `count` items "item i" carrying value i + 1.
    void Open(int height, int count, int folders = 1) {
        // The width is 241 - 100 = 141 pixels and the height is the argument. The static edge
        // takes one pixel on each side, which is why inner rectangles run from 1 to 140.
        ASSERT_TRUE(list.Create(nullptr, ui::Rect(100, 100, 241, 100 + height), 200, ui::WS_VISIBLE,
                                ui::WS_EX_STATICEDGE));
        // Set before any input is sent, so that no notification can miss the recorder.
        list.SetOwner(&owner);
        for (int f = 0; f < folders; ++f) {
            list.AddFolder("folder " + std::to_string(f), 0);
            list.SetFolderImageList(f, &icons, false);
        }
        list.SetSelFolder(0);
        // Position -1 appends. The values start at 1, so item 0 carries 1, and a value is not
        // easily mistaken for a position in the order checks.
        for (int i = 0; i < count; ++i)
            list.InsertItem(0, -1, "item " + std::to_string(i), i % 2, i + 1);
        // Mouse events and painting need a window that is really on show, so the test waits for
        // that before it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.GetWidget()));
        list.UpdateWindow();
    }
    QWindow* Window() const { return list.GetWidget()->windowHandle(); }
    // Tests work in the list's own coordinates, but QTest sends to the native window, so each
    // point is translated to that window first.
    QPoint At(ui::Point p) const {
        return list.GetWidget()->mapTo(list.GetWidget()->window(), QPoint(p.x, p.y));
    }
    void Press(ui::Point p) { QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At(p)); }
    void Move(ui::Point p) { QTest::mouseMove(Window(), At(p)); }
    void Release(ui::Point p) { QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(p)); }
    void Click(ui::Point p) { QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(p)); }
    void Drag(ui::Point from, ui::Point to) {
        Press(from);
        // A one-pixel step comes before the long move, so the drag begins over the item that was
        // pressed.
        Move(ui::Point(from.x + 1, from.y + 1));
        Move(to);
        Release(to);
    }
    ui::Point IconCentre(int index) const { return list.GetIconRect(index).CenterPoint(); }
    // Lists the item values from top to bottom, which shows a move that names or pictures could
    // hide.
    std::vector<unsigned> Order() const {
        std::vector<unsigned> values;
        for (int i = 0; i < list.GetItemCount(); ++i)
            values.push_back(list.GetItemData(i));
        return values;
    }
    QColor Pixel(int x, int y) const { return QColor(list.GetSurface().pixel(x, y)); }
    bool ShowsCursor(unsigned id) const {
        // Separately loaded cursors cannot be compared directly, so their pictures are compared
        // instead.
        return list.GetWidget()->cursor().pixmap().toImage() == ui::LoadCursor(id).pixmap().toImage();
    }

    Recorder owner;
    // Declared before the list, which is given its address. Members are destroyed in reverse
    // order, so the pictures outlive the list that uses them.
    ui::ImageList icons;
    COutlookWnd list;
};

TEST_F(OutlookWndTest, HitTestFindsArrowsFoldersAndItemsInThatOrder) {
    Open(440, 0, 3);
    list.SetSelFolder(1);
    for (int i = 0; i < 10; ++i)
        list.InsertItem(1, i, "item", 0, i + 1);
    // One step down hides item 0 and leaves more items below, so both arrows are on show for the
    // hit tests.
    Click(list.GetDownArrowRect().CenterPoint());
    ASSERT_EQ(list.GetFirstItem(), 1);
    const int side = ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    const ui::Rect inside = list.GetInsideRect();
    // Folder buttons are 22 pixels high: 1 + 22 + 22 gives the top at 45, and 439 - 22 gives the
    // bottom at 417.
    EXPECT_EQ(inside, ui::Rect(1, 45, 140, 417)); // two folder buttons above, one below, inside the edge
    // The arrows keep 5 pixels from the right of the inner area and 10 from its top or bottom: 140
    // - 5 = 135, 45 + 10 = 55 and 417 - 10 = 407.
    EXPECT_EQ(list.GetUpArrowRect(), ui::Rect(135 - side, 55, 135, 55 + side));
    EXPECT_EQ(list.GetDownArrowRect(), ui::Rect(135 - side, 407 - side, 135, 407));
    const ui::Rect first = list.GetItemRect(1);
    EXPECT_EQ(first.TopLeft(), ui::Point(6, 50));

    struct Case {
        ui::Point point;
        int kind;
        int index;
    };
    const ui::Rect second = list.GetItemRect(2);
    // Besides the plain hits, the points cover the borders: an item's lower edge, the gap two
    // pixels below it, the strip at x = 3 left of the items, which begin at 6, and the outer edge
    // at x = 0.
    for (const Case& c :
         {Case{{70, 10}, COutlookWnd::kHitFolder, 0}, Case{{70, 30}, COutlookWnd::kHitFolder, 1},
          Case{{70, 430}, COutlookWnd::kHitFolder, 2},
          Case{list.GetUpArrowRect().CenterPoint(), COutlookWnd::kHitUpArrow, -1},
          Case{list.GetDownArrowRect().CenterPoint(), COutlookWnd::kHitDownArrow, -1},
          Case{IconCentre(1), COutlookWnd::kHitItem, 1},
          Case{{first.left + 2, first.bottom - 1}, COutlookWnd::kHitItem, 1},
          Case{{70, first.bottom + 2}, COutlookWnd::kHitNone, -1},
          Case{IconCentre(2), COutlookWnd::kHitItem, 2},
          Case{{3, second.top + 10}, COutlookWnd::kHitNone, -1}, Case{{0, 200}, COutlookWnd::kHitNone, -1}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // A value HitTest would not return here, so the check for -1 proves that the index is
        // written even when no item is hit.
        int index = 99;
        EXPECT_EQ(list.HitTest(c.point, index), c.kind);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(OutlookWndTest, ArrowsScrollOneItemPerPressAndShowOnlyWhenNeeded) {
    Open(440, 10);
    EXPECT_FALSE(list.IsUpArrowShown());
    EXPECT_TRUE(list.IsDownArrowShown());
    int presses = 0;
    // The limit of 20 ends the loop if the arrow never disappears; the range check after it then
    // fails.
    while (list.IsDownArrowShown() && presses < 20) {
        Click(list.GetDownArrowRect().CenterPoint());
        EXPECT_EQ(list.GetFirstItem(), ++presses);
        EXPECT_TRUE(list.IsUpArrowShown());
    }
    // The exact number of presses depends on how many items fit, so only its range is fixed: more
    // than one step, but fewer than one for each item.
    EXPECT_GT(presses, 1);
    EXPECT_LT(presses, 10);
    EXPECT_FALSE(list.GetItemRect(9).IsRectEmpty()); // the last item is in full view
    EXPECT_LE(list.GetItemRect(9).bottom, list.GetInsideRect().bottom);
    // A press elsewhere than where it was released scrolls nothing.
    Press(list.GetUpArrowRect().CenterPoint());
    // The item at this position is the first in view after the scrolling. Releasing there instead
    // of on the arrow must cancel the step.
    Release(IconCentre(presses));
    EXPECT_EQ(list.GetFirstItem(), presses);
    Click(list.GetUpArrowRect().CenterPoint());
    EXPECT_EQ(list.GetFirstItem(), presses - 1);
    list.UpdateWindow();
    const ui::Rect down = list.GetDownArrowRect();
    EXPECT_EQ(Pixel(down.left + 1, down.top + 1), QColor(255, 255, 255)); // drawn raised
    // Scrolling is the list's own business and is not reported to the owner.
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(OutlookWndTest, ClicksRightClicksAndDoubleClicksReachTheOwner) {
    Open(440, 3, 2);
    Click(IconCentre(1));
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(IconCentre(2)));
    // QTest sends a full click ahead of the second press, so the owner is expected to get a click
    // note and then a double-click note for item 0.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, At(IconCentre(0)));
    // Right-clicking a folder button or empty space says nothing.
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(ui::Point(70, 10)));
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier,
                      At(ui::Point(3, list.GetInsideRect().bottom - 3)));
    EXPECT_EQ(
        owner.notes,
        (Notes{{kOutlookClick, 1}, {kOutlookRightClick, 2}, {kOutlookClick, 0}, {kOutlookDoubleClick, 0}}));
    EXPECT_EQ(list.GetSelItem(), 0);
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
    // A click on the other folder's button selects it.
    Click(list.GetFolderRect(1).CenterPoint());
    EXPECT_EQ(list.GetSelFolder(), 1);
    // The count refers to the selected folder, and Open() put all three items in folder 0.
    EXPECT_EQ(list.GetItemCount(), 0);
}

// Both places are positions before the drag, while order holds the item values expected after it.
struct DragCase {
    int from;
    int onto; // -1: below the last item
    std::vector<unsigned> order;
};

class OutlookDragTest : public OutlookWndTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OutlookDragTest, DraggingPutsTheItemAtTheDropPlace) {
    const DragCase& c = GetParam();
    // At 700 pixels all five items fit with room below, so no arrow or scrolling interferes and
    // the point under the last item is still inside the list.
    Open(700, 5);
    const ui::Rect last = list.GetItemRect(4);
    const ui::Point target = c.onto >= 0 ? IconCentre(c.onto) : ui::Point(70, last.bottom + 20);
    Press(IconCentre(c.from));
    Move(ui::Point(IconCentre(c.from).x, IconCentre(c.from).y + 1));
    Move(target);
    // Empty space below the items counts as the place after the last one, which is 5 for five
    // items.
    EXPECT_EQ(list.GetDropTarget(), c.onto >= 0 ? c.onto : 5);
    EXPECT_TRUE(ShowsCursor(iconwright::IDC_DRAGDROP));
    Release(target);
    // The item goes before the one it is dropped on. Moving position 3 onto 1 puts value 4 before
    // value 2, giving 1, 4, 2, 3, 5. Moving 0 onto 3 puts value 1 before value 4, giving 2, 3, 1,
    // 4, 5, so the removal of the item must be allowed for when it moves down.
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(list.GetDropTarget(), -1);
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
    // A drag that moved an item must not be reported as a click as well.
    EXPECT_TRUE(owner.notes.empty());
}

// Before its old place, after it, to the end, and the last one to the front.
INSTANTIATE_TEST_SUITE_P(Places, OutlookDragTest,
                         ::testing::Values(DragCase{3, 1, {1, 4, 2, 3, 5}}, DragCase{0, 3, {2, 3, 1, 4, 5}},
                                           DragCase{1, -1, {1, 3, 4, 5, 2}},
                                           DragCase{4, 0, {5, 1, 2, 3, 4}}));

TEST_F(OutlookWndTest, DraggingOntoItselfOrOutsideKeepsTheOrder) {
    Open(700, 5);
    const std::vector<unsigned> order{1, 2, 3, 4, 5};
    // Onto itself: a click.
    Drag(IconCentre(2), ui::Point(IconCentre(2).x + 5, IconCentre(2).y - 5));
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(owner.notes, (Notes{{kOutlookClick, 2}}));
    // Out of the list: the no-drop cursor, then nothing.
    Press(IconCentre(1));
    Move(ui::Point(IconCentre(1).x, IconCentre(1).y + 1));
    // x = 200 lies beyond the list's width of 141, so there is no drop place and the target goes
    // back to -1.
    Move(ui::Point(200, 30));
    EXPECT_EQ(list.GetDropTarget(), -1);
    EXPECT_TRUE(ShowsCursor(iconwright::IDC_DRAGNODROP));
    Release(ui::Point(200, 30));
    EXPECT_EQ(Order(), order);
    // The one note is still the click from the first part; the drop outside added none.
    EXPECT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
}

TEST_F(OutlookWndTest, InsertionMarkShowsWhereTheDropGoes) {
    Open(700, 3);
    list.UpdateWindow();
    // A deep copy, so later painting on the surface cannot change the picture used for comparison.
    const QImage before = list.GetSurface().copy();
    Press(IconCentre(0));
    Move(IconCentre(2));
    list.UpdateWindow();
    const ui::Rect target = list.GetItemRect(2);
    // The mark lies in the gap above the target item, which is where an item dropped on it would
    // be inserted.
    const int markY = target.top - COutlookWnd::kItemOffset + 1;
    EXPECT_EQ(Pixel(70, markY), QColor(ui::GetRValue(ui::GetSysColor(ui::COLOR_3DDKSHADOW)),
                                       ui::GetGValue(ui::GetSysColor(ui::COLOR_3DDKSHADOW)),
                                       ui::GetBValue(ui::GetSysColor(ui::COLOR_3DDKSHADOW))));
    Move(ui::Point(200, 30));
    Release(ui::Point(200, 30));
    list.UpdateWindow();
    // Comparing the whole surface shows that an abandoned drag leaves neither a mark nor a moved
    // item behind.
    EXPECT_EQ(list.GetSurface(), before);
}

TEST_F(OutlookWndTest, HoverRaisesTheIconUntilTheCursorLeaves) {
    Open(440, 3);
    Move(IconCentre(1));
    EXPECT_EQ(list.GetHotItem(), 1);
    // The timer is needed because a cursor that leaves the window may send no further move; each
    // tick can then check where it is.
    EXPECT_TRUE(list.IsTimerRunning(COutlookWnd::kHotTimer));
    Move(list.GetFolderRect(0).CenterPoint());
    EXPECT_EQ(list.GetHotItem(), -1);
    EXPECT_EQ(list.GetHotFolder(), 0);
    EXPECT_TRUE(ShowsCursor(iconwright::IDC_FOLDERBUTTON));
    // The cursor left the window: the next tick clears the highlight and stops the timer.
    ui::SetCursorPos(5, 5);
    // The cursor was placed at 5, 5, outside the list at 100, 100, without a mouse event. Firing
    // the timer directly is what lets the list notice.
    EXPECT_TRUE(list.FireTimer(COutlookWnd::kHotTimer));
    EXPECT_EQ(list.GetHotFolder(), -1);
    EXPECT_FALSE(list.IsTimerRunning(COutlookWnd::kHotTimer));
}

TEST_F(OutlookWndTest, SelectedIconWobblesInACycleOfTwelveTicks) {
    Open(440, 3);
    list.SetAnimationTickCount(200);
    ASSERT_TRUE(list.IsAnimating());
    EXPECT_TRUE(list.FireTimer(COutlookWnd::kAnimationTimer));
    // With a selection the same tick would count on to 1, as the loop below shows.
    EXPECT_EQ(list.GetAnimationCounter(), 0); // nothing selected: the counter rests
    Click(IconCentre(0));
    list.UpdateWindow();
    const ui::Rect icon = list.GetIconRect(0);
    const QColor red(255, 0, 0);
    const QColor background(128, 128, 128);
    std::vector<int> counters;
    for (int tick = 0; tick < 12; ++tick) {
        list.FireTimer(COutlookWnd::kAnimationTimer);
        counters.push_back(list.GetAnimationCounter());
        switch (list.GetAnimationCounter()) {
        // Moved left, the picture covers columns left - 1 to right - 2, because right is
        // exclusive. Column right - 1 therefore shows background, and so does the top row, since
        // the picture is also one lower.
        case 0: // one to the left and one down
            EXPECT_EQ(Pixel(icon.left - 1, icon.top + 1), red);
            EXPECT_EQ(Pixel(icon.right - 1, icon.top + 1), background);
            EXPECT_EQ(Pixel(icon.left, icon.top), background);
            break;
        case 1: // in place
        case 3:
            EXPECT_EQ(Pixel(icon.left, icon.top), red);
            EXPECT_EQ(Pixel(icon.left - 1, icon.top + 1), background);
            EXPECT_EQ(Pixel(icon.right, icon.top + 1), background);
            break;
        // The mirror case: the picture covers left + 1 to right, so column right turns red and
        // column left shows background.
        case 2: // one to the right and one down
            EXPECT_EQ(Pixel(icon.right, icon.top + 1), red);
            EXPECT_EQ(Pixel(icon.left, icon.top + 1), background);
            break;
        // For the remaining counts only the counter is checked, not the pixels.
        default:
            break;
        }
    }
    // Starting from 0, the counter climbs to 10, passes through -1 and returns to 0. That makes
    // twelve ticks, with the wobble around 0 to 3 and a rest after it.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 0}));
    list.SetAnimationTickCount(0);
    EXPECT_FALSE(list.IsAnimating());
    EXPECT_FALSE(list.IsTimerRunning(COutlookWnd::kAnimationTimer));
}

TEST_F(OutlookWndTest, PaintsFoldersItemsAndTheEdge) {
    Open(440, 2, 2);
    list.UpdateWindow();
    // Saved for viewing only; the checks below read the list's own surface.
    list.GetWidget()->grab().save(QString::fromStdString(testing::TempDir() + "outlook.png"));
    const ui::Rect icon = list.GetIconRect(1);
    EXPECT_EQ(Pixel(icon.left + 10, icon.top + 10), QColor(0, 0, 255)); // item 1 shows image 1
    EXPECT_EQ(Pixel(70, 200 + 100), QColor(128, 128, 128));             // background
    EXPECT_EQ(Pixel(0, 200), QColor(128, 128, 128));                    // the edge: shadow left
    EXPECT_EQ(Pixel(140, 200), QColor(255, 255, 255));                  // highlight right
    EXPECT_EQ(list.GetFolderText(1), "folder 1");
    EXPECT_EQ(list.GetFolderRect(1), ui::Rect(1, 417, 140, 439));
    list.RemoveItem(0);
    // Value 2 moves up to position 0 with its item, so the data stays attached when an earlier
    // item is removed.
    EXPECT_EQ(Order(), (std::vector<unsigned>{2}));
    // Only one item is left, so position 5 is out of range; the getters must answer with a neutral
    // value instead of failing.
    EXPECT_EQ(list.GetItemText(5), "");
    EXPECT_EQ(list.GetItemImage(5), -1);
}

} // namespace
