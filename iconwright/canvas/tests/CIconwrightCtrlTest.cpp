/*
 * Drives the canvas control with simulated mouse input and checks the selection, the objects'
 * rectangles, the modified flag and the painted pixels. The shared fixture supplies the symbol,
 * the view and the mouse helpers, and shapes are added by kind number and corner points. Points
 * are canvas pixels, and a rectangle's right and bottom lie one past its last pixel, which is why
 * handles are grabbed at 159 and not at 160.
 */
#include "support/CanvasFixture.h"

#include <ui/Wnd.h>

namespace {

using canvastest::CanvasTest;
using canvastest::Shape;

class CIconwrightCtrlTest : public CanvasTest {
protected:
    // A 60 x 40 rectangle at (x, y), selected alone.
    CDrawObject* SelectedBox(int x, int y) {
        CDrawObject* box = Add(Shape(3, {{x, y}, {x + 60, y + 40}}));
        // The click lands one pixel inside the left edge, halfway down, so it meets the outline
        // and no corner.
        Click(ui::Point(x + 1, y + 20));
        EXPECT_EQ(ctrl().GetSubType(), kSelOne);
        return box;
    }
};

TEST_F(CIconwrightCtrlTest, ClickSelectsAndRubberBandSelectsWhatItEncloses) {
    CDrawObject* left = Add(Shape(3, {{20, 20}, {80, 60}}));
    CDrawObject* right = Add(Shape(5, {{200, 20}, {260, 60}}));
    Click(ui::Point(21, 40));
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{left}));
    EXPECT_EQ(ctrl().GetSubType(), kSelOne);

    Click(ui::Point(350, 250)); // nothing there: the selection goes
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    EXPECT_EQ(ctrl().GetSubType(), kSelNone);
    // Taken with nothing selected, so a difference after the band can come from the selection
    // frames.
    const QImage before = Surface();
    // The band from (10, 10) to (300, 100) encloses both boxes; the list holds them in drawing
    // order.
    Band(ui::Point(10, 10), ui::Point(300, 100));
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{left, right}));
    EXPECT_EQ(ctrl().GetSubType(), kSelSeveral);
    EXPECT_TRUE(NoResidue()) << "the band leaves nothing behind";
    EXPECT_NE(before, Surface()) << "the frames show";
    Shot("canvas-two-selected");
}

// Dragging past the right edge stops at x = the original width; past the left edge is not limited.
TEST_F(CIconwrightCtrlTest, DragIsClampedAtTheRightEdgeOnly) {
    CDrawObject* box = SelectedBox(300, 100);
    Drag(ui::Point(330, 120), ui::Point(480, 120));
    // The mouse asks for 150 pixels, but the grab point at 330 stops at 400. The box therefore
    // moves by 70, from 300 to 370, and its right side may pass the edge.
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(370, 100, 430, 140));
    Drag(ui::Point(400, 120), ui::Point(-100, 120));
    // The full 500 pixels to the left are applied: 370 - 500 = -130.
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(-130, 100, -70, 140));
}

TEST_F(CIconwrightCtrlTest, HandlesResizeShiftKeepsTheProportionsAndALineKeepsItsDirection) {
    CDrawObject* box = SelectedBox(100, 100);
    // The bottom-right handle moves by 80 both ways, so the corner goes from (160, 140) to (240,
    // 220).
    Drag(ui::Point(159, 139), ui::Point(239, 219)); // the handle stays under the mouse
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(100, 100, 240, 220));
    // After the first resize the box spans 100 to 220 vertically, so the middle of its left side
    // is near 159.
    Drag(ui::Point(100, 159), ui::Point(160, 159)); // the left handle
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(160, 100, 240, 220));
    ctrl().m_bShiftDown = 1;
    Drag(ui::Point(239, 219), ui::Point(399, 250));
    // The width grows from 80 to 240, a factor of three, so the height becomes 360 and the bottom
    // 100 + 360 = 460. The mouse's own 31 pixels downwards do not count.
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(160, 100, 400, 460)) << "80 x 120 grown three times";
    // Left set, this would also hold the line below to its proportions.
    ctrl().m_bShiftDown = 0;

    CDrawObject* line = Add(Shape(1, {{50, 250}, {150, 200}}));
    Click(ui::Point(100, 225));
    ASSERT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{line}));
    Drag(ui::Point(149, 200), ui::Point(199, 180)); // the top-right handle
    // Passing false keeps the end points as drawn, so the top of 250 may exceed the bottom of 180.
    // The end moved from (150, 200) by (50, -20).
    EXPECT_EQ(line->GetNormalRect(1.0, false), ui::Rect(50, 250, 200, 180)) << "still rising to the right";
    EXPECT_TRUE(NoResidue());
}

TEST_F(CIconwrightCtrlTest, CtrlOrShiftClickAddsToTheSelection) {
    CDrawObject* a = SelectedBox(20, 20);
    CDrawObject* b = Add(Shape(3, {{120, 20}, {180, 60}}));
    CDrawObject* c = Add(Shape(3, {{220, 20}, {280, 60}}));
    Click(ui::Point(121, 40), Qt::ControlModifier);
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{a, b}));
    EXPECT_EQ(ctrl().GetSubType(), kSelSeveral);
    Click(ui::Point(221, 40), Qt::ShiftModifier);
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{a, b, c}));
    // A plain click on a member of the selection keeps the other two selected, so the count stays
    // at three.
    Click(ui::Point(221, 40)); // a selected object becomes the standard one
    EXPECT_EQ(ctrl().GetStdObject(), c);
    EXPECT_EQ(ctrl().GetSelectCount(), 3);
}

TEST_F(CIconwrightCtrlTest, PressAndReleaseWithoutMoveLeaveTheModifiedFlag) {
    SelectedBox(100, 100);
    // Both starting values are tried, so a press that sets the flag and one that clears it would
    // each be caught.
    for (bool modified : {false, true}) {
        symbol->SetModified(modified);
        // Hovering first gives the control its hit code for the press, as a real mouse would.
        Hover(ui::Point(130, 120));
        Press(ui::Point(130, 120));
        Release(ui::Point(130, 120));
        EXPECT_EQ(symbol->IsModified(), modified);
    }
}

TEST_F(CIconwrightCtrlTest, CtrlDragLeavesTheOriginalAndSelectsACopyWhereTheMouseLeft) {
    CDrawObject* box = SelectedBox(100, 100);
    Drag(ui::Point(130, 120), ui::Point(180, 150), Qt::ControlModifier);
    ASSERT_EQ(symbol->GetDrawList().size(), 2u);
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(100, 100, 160, 140));
    CDrawObject* copy = symbol->GetDrawList()[1].get();
    // The copy is offset by the drag, (50, 30), from the original at (100, 100).
    EXPECT_EQ(copy->GetNormalRect(1.0), ui::Rect(150, 130, 210, 170));
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{copy}));
    EXPECT_FALSE(box->IsSelected());
    EXPECT_TRUE(symbol->IsModified());
    EXPECT_TRUE(NoResidue());

    // Back where it started: no copy.
    Drag(ui::Point(180, 150), ui::Point(180, 150), Qt::ControlModifier);
    // This time the mouse really leaves, and comes back before the release. What counts is the net
    // distance, so a copy shown on the way must not stay in the list.
    Hover(ui::Point(180, 150));
    Press(ui::Point(180, 150), Qt::ControlModifier);
    Move(ui::Point(220, 160));
    Move(ui::Point(180, 150));
    Release(ui::Point(180, 150), Qt::ControlModifier);
    EXPECT_EQ(symbol->GetDrawList().size(), 2u);
    EXPECT_EQ(copy->GetNormalRect(1.0), ui::Rect(150, 130, 210, 170));
}

TEST_F(CIconwrightCtrlTest, SeveralSelectedFollowTheMouseAndCtrlDragCopiesThemAll) {
    CDrawObject* a = Add(Shape(3, {{20, 20}, {80, 60}}));
    CDrawObject* b = Add(Shape(6, {{120, 20}, {180, 60}}));
    Band(ui::Point(10, 10), ui::Point(200, 80));
    ASSERT_EQ(ctrl().GetSubType(), kSelSeveral);
    Drag(ui::Point(21, 40), ui::Point(41, 140));
    // The drag of (20, 100) takes both boxes along, though only the first was grabbed.
    EXPECT_EQ(a->GetNormalRect(1.0), ui::Rect(40, 120, 100, 160));
    EXPECT_EQ(b->GetNormalRect(1.0), ui::Rect(140, 120, 200, 160));
    EXPECT_EQ(ctrl().GetStdObject(), a);
    EXPECT_TRUE(NoResidue());

    Drag(ui::Point(41, 140), ui::Point(41, 240), Qt::ControlModifier);
    ASSERT_EQ(symbol->GetDrawList().size(), 4u);
    EXPECT_EQ(a->GetNormalRect(1.0), ui::Rect(40, 120, 100, 160));
    // Copies go to the end of the list in the order of their originals, so entry 2 comes from the
    // first box and entry 3 from the second. Both lie 100 pixels lower.
    EXPECT_EQ(symbol->GetDrawList()[2]->GetNormalRect(1.0), ui::Rect(40, 220, 100, 260));
    EXPECT_EQ(symbol->GetDrawList()[3]->GetNormalRect(1.0), ui::Rect(140, 220, 200, 260));
    // Two and not four: originals and copies are not selected together.
    EXPECT_EQ(ctrl().GetSelectCount(), 2);
    EXPECT_TRUE(NoResidue());
}

TEST_F(CIconwrightCtrlTest, RotationReleasedWherePressedChangesNothing) {
    CDrawObject* box = SelectedBox(100, 100);
    ctrl().SetSubType(kSelRotate);
    // The knob stands above the middle of the top side, at x = (100 + 160) / 2 = 130.
    const ui::Point knob(130, 100 - CTrackerEx::kRotateReach);
    Hover(knob);
    ASSERT_EQ(ctrl().m_nHitCode, kHitRotate);
    // Cleared after the setup, so that a set flag later can only come from the rotation.
    symbol->SetModified(false);
    Press(knob);
    // The angle changes on the way and must be back at exactly zero when the knob is released
    // where it was pressed.
    Move(ui::Point(200, 120));
    Move(knob);
    Release(knob);
    EXPECT_EQ(box->GetRadian(), 0.0);
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_EQ(ctrl().m_nHitCode, kHitRotate);
    EXPECT_TRUE(NoResidue());

    Drag(knob, ui::Point(200, 120));
    Shot("canvas-rotated");
    // The box's centre is (130, 120). The knob starts straight above it and ends straight to its
    // right, a quarter turn.
    EXPECT_NEAR(box->GetRadian(), M_PI / 2, 0.01);
    EXPECT_TRUE(symbol->IsModified());
    // The same code that the cursor test expects over empty canvas.
    EXPECT_EQ(ctrl().m_nHitCode, -1);
}

// Every selected object shows its frame; the standard object of a multiple selection a blue one too.
TEST_F(CIconwrightCtrlTest, StandardObjectsFrameIsBlue) {
    Add(Shape(1, {{20, 200}, {120, 150}}));
    Add(Shape(2, {{150, 150}, {200, 200}, {250, 160}}));
    Add(Shape(4, {{20, 20}, {80, 60}}));
    Add(Shape(6, {{120, 20}, {180, 60}}));
    Add(Shape(7, {{220, 20}, {280, 80}}));
    Add(Shape(9, {{300, 150}, {380, 170}, {330, 230}}));
    Add(new CDrawText(ui::Rect(20, 240, 120, 260), 0.0, "Router$$A1"));
    symbol->AddGluePoint(ui::Point(200, 280));
    symbol->AddGluePoint(ui::Point(390, 100));
    // The band encloses just the boxes of kinds 4 and 6; the third one in that row starts at x =
    // 220, past its right end.
    Band(ui::Point(10, 10), ui::Point(200, 70));
    ASSERT_EQ(ctrl().GetSelectCount(), 2);
    Click(ui::Point(150, 40)); // the filled ellipse becomes the standard object
    EXPECT_EQ(ctrl().GetStdObject(), symbol->GetDrawList()[3].get());
    const QImage surface = Repaint();
    // The corner of the ellipse's rectangle is not covered by the ellipse itself, so the colour
    // there comes from the frame.
    EXPECT_EQ(Pixel(surface, 120, 20), CIconwrightView::kStdFrameColor);
    EXPECT_EQ(Pixel(surface, 20, 20), CIconwrightView::kFrameColor);
    // Three pixels left of and above the glue point at (200, 280), so the mark has to reach that
    // far.
    EXPECT_EQ(Pixel(surface, 197, 277), CIconwrightView::kGlueColor);
    Shot("canvas-scene");
}

TEST_F(CIconwrightCtrlTest, PasteAddsCopiesTenPixelsOffAndSelectsOnlyThem) {
    CDrawObject* box = SelectedBox(100, 100);
    view->Copy();
    ASSERT_EQ(frame->clipboard.size(), 1u);
    // Both rounds expect the same place, since the offset is taken from the clipboard's objects: a
    // second paste lands on the first and does not step on to (120, 120).
    for (int round = 1; round <= 2; ++round) {
        view->Paste();
        ASSERT_EQ(symbol->GetDrawList().size(), 1u + round);
        CDrawObject* copy = symbol->GetDrawList().back().get();
        EXPECT_EQ(copy->GetNormalRect(1.0), ui::Rect(110, 110, 170, 150)) << "from the copied objects";
        EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{copy}));
        EXPECT_FALSE(box->IsSelected());
    }
    EXPECT_TRUE(symbol->IsModified());
    EXPECT_TRUE(NoResidue());
}

TEST_F(CIconwrightCtrlTest, RightClickInCreateModeOverAnObjectSwitchesToSelect) {
    Add(Shape(3, {{100, 100}, {160, 140}}));
    ctrl().SetType(kEditCreate);
    ctrl().SetSubType(5);
    RightClick(ui::Point(200, 200)); // empty canvas: the tool stays
    EXPECT_EQ(ctrl().GetType(), kEditCreate);
    // On the left edge of the box. The click leaves create mode but does not select the object it
    // hit.
    RightClick(ui::Point(101, 120));
    EXPECT_EQ(ctrl().GetType(), kEditSelect);
    EXPECT_EQ(ctrl().GetSubType(), kSelNone);
}

TEST_F(CIconwrightCtrlTest, CursorFollowsTheHitCode) {
    SelectedBox(100, 100);
    // The box covers 100 to 159 across and 100 to 139 down. Codes 0, 1, 6 and 7 are handles on its
    // border, 8 is its inside and -1 is empty canvas.
    const struct {
        ui::Point at;
        int code;
        Qt::CursorShape shape;
    } cases[] = {
        {{100, 100}, 0, Qt::SizeFDiagCursor}, {{159, 100}, 1, Qt::SizeBDiagCursor},
        {{130, 139}, 6, Qt::SizeVerCursor},   {{100, 120}, 7, Qt::SizeHorCursor},
        {{130, 120}, 8, Qt::SizeAllCursor},   {{300, 250}, -1, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        Hover(c.at);
        EXPECT_EQ(ctrl().m_nHitCode, c.code) << c.at.x << "," << c.at.y;
        EXPECT_EQ(view->GetWidget()->cursor().shape(), c.shape) << c.code;
    }
}

} // namespace
