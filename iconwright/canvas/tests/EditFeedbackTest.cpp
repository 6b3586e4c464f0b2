/*
 * Drives the editor with simulated mouse input on a live view and checks both the model and the
 * pixels it leaves behind. The tests put shapes, a text or glue points into the fixture's symbol,
 * press, move and release at canvas coordinates, then read the object back and compare surface
 * images. Hover, press, move and release have to come in that order, because the hit found under
 * the pointer decides what the press starts. The dialog test queues its answer before the double
 * click that opens the dialog. The tests share the fixture's symbol, controller and prompter, so
 * loops over several cases reset selection, hit object and drawing list first.
 */
#include "support/CanvasFixture.h"

#include <ui/Dialog.h>

#include "sketchery/CTextInputDlg.h"

namespace {

using canvastest::CanvasTest;
using canvastest::Shape;

class EditFeedbackTest : public CanvasTest {
protected:
    // The point must lie on the object and on nothing else, since the click has to leave exactly
    // this object selected. A wrong selection is reported without stopping the test.
    CDrawObject* Selected(CDrawObject* object, ui::Point at) {
        Add(object);
        Click(at);
        EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{object}));
        return object;
    }
    // Whether some pixel within one of canvas pixel p differs between the images.
    bool Differs(const QImage& a, const QImage& b, ui::Point canvas) const {
        const ui::Point p = Device(canvas);
        // Looks at the 3 x 3 block of surface pixels around the mapped point, so a line that is
        // rasterised one pixel to the side still counts. The point must lie at least one pixel
        // inside both images.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (a.pixel(p.x + dx, p.y + dy) != b.pixel(p.x + dx, p.y + dy)) {
                    return true;
                }
            }
        }
        return false;
    }
};

// After a whole drag the canvas equals the canvas painted from the model.
TEST_F(EditFeedbackTest, NoFeedbackIsLeftAfterAMoveAResizeARotationOrAVertexDrag) {
    // The points fit the shapes built below. The turned resize, for example, starts at (107, 92):
    // the corner (100, 100) of a 60 x 40 box, turned by 0.3 radians about the centre (130, 120),
    // lands at about (107.3, 92.0).
    const struct {
        const char* what;
        short kind;
        int subType;
        ui::Point press;
        ui::Point release;
    } cases[] = {
        {"move", 6, kSelOne, {130, 120}, {230, 190}},
        {"resize", 4, kSelOne, {159, 139}, {240, 220}},
        {"turned resize", 3, kSelOne, {107, 92}, {60, 40}},
        {"rotation", 4, kSelRotate, {130, 100 - CTrackerEx::kRotateReach}, {220, 200}},
        {"vertex drag", 9, kSelOne, {100, 100}, {30, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ctrl().SelectClear();
        // The hit object is a plain pointer into the drawing list, so it is reset before the list
        // is emptied. Otherwise the next mouse event could meet a pointer to an object that is
        // gone.
        ctrl().m_pHitObject = nullptr;
        symbol->GetDrawList().clear();
        CDrawObject* object = c.kind == 9 ? Shape(9, {{100, 100}, {160, 100}, {130, 140}})
                                          : Shape(c.kind, {{100, 100}, {160, 140}});
        // The turn happens before the object is selected and measured, so the values in before and
        // angle already include it and the later comparison sees the drag alone.
        if (std::string(c.what) == "turned resize") {
            object->OnRotate(0.3f);
        }
        // (130, 110) lies inside the 60 x 40 box and also inside the triangle, which spans x from
        // 107.5 to 152.5 at that height, so one click point serves all cases.
        Selected(object, ui::Point(130, 110));
        ctrl().SetSubType(c.subType);
        const ui::Rect before = object->GetRealRect(1.0);
        const double angle = object->GetRadian();
        Drag(c.press, c.release);
        // A move or a resize shows in the rectangle and a rotation in the angle, so a change in
        // either is enough. Without this check a drag that missed its handle would pass the
        // residue check with nothing done.
        EXPECT_TRUE(object->GetRealRect(1.0) != before || object->GetRadian() != angle) << "it changed";
        EXPECT_TRUE(NoResidue());
    }
}

TEST_F(EditFeedbackTest, DraggingTheFirstVertexDrawsLinesOnlyToItsNeighbours) {
    // Kind 2 is the open polyline and kind 8 the closed polygon. Both get the same three points,
    // so they differ in the closing line from the last vertex to the first.
    for (short kind : {2, 8}) {
        SCOPED_TRACE(kind);
        ctrl().SelectClear();
        ctrl().m_pHitObject = nullptr;
        symbol->GetDrawList().clear();
        CDrawObject* shape = Selected(Shape(kind, {{100, 100}, {200, 100}, {150, 200}}), ui::Point(150, 100));
        const QImage before = Surface();
        // The hover comes first so that the vertex hit is known before the press, which then turns
        // it into the vertex sub type. The release goes back to kSelOne.
        Hover(ui::Point(100, 100));
        ASSERT_EQ(ctrl().m_nHitCode, kHitVertex);
        Press(ui::Point(100, 100));
        EXPECT_EQ(ctrl().GetSubType(), kSelVertex);
        // Two moves make the feedback pass through an intermediate place before the image is taken
        // at (60, 250).
        Move(ui::Point(80, 200));
        Move(ui::Point(60, 250));
        const QImage dragging = Surface();
        Shot(kind == 2 ? "canvas-vertex-drag-polyline" : "canvas-vertex-drag-polygon");
        // (130, 175) is the midpoint between the dragged vertex at (60, 250) and the second vertex
        // at (200, 100).
        EXPECT_TRUE(Differs(before, dragging, ui::Point(130, 175))) << "the line to the second vertex";
        // (105, 225) is the midpoint between (60, 250) and the last vertex at (150, 200). That
        // line exists in the closed polygon, while in the polyline the last vertex is no neighbour
        // of the first.
        EXPECT_EQ(Differs(before, dragging, ui::Point(105, 225)), kind == 8) << "the line to the last vertex";
        Release(ui::Point(60, 250));
        EXPECT_EQ(static_cast<CDrawBase*>(shape)->GetPoint(0), ui::Point(60, 250));
        EXPECT_EQ(ctrl().GetSubType(), kSelOne);
        EXPECT_TRUE(NoResidue());
    }
}

// A glue point 2 pixels away in x and y is picked, 3 pixels away is not.
TEST_F(EditFeedbackTest, GluePointsArePickedWithinTwoPixelsAndMoved) {
    symbol->AddGluePoint(ui::Point(100, 100));
    ctrl().SetType(kEditGlue);
    // The distance counts per axis: (102, 102) is hit although it is about 2.8 pixels away in a
    // straight line, and (100, 103) misses because of y alone.
    const struct {
        ui::Point at;
        short glue;
        int code;
    } cases[] = {
        {{102, 102}, 0, kHitVertex}, {{98, 98}, 0, kHitVertex}, {{103, 103}, -1, -1}, {{100, 103}, -1, -1}};
    for (const auto& c : cases) {
        Hover(c.at);
        EXPECT_EQ(ctrl().m_nGluePoint, c.glue) << c.at.x << "," << c.at.y;
        EXPECT_EQ(ctrl().m_nHitCode, c.code);
    }
    // The press is one pixel off the glue point in x and y, yet the point ends exactly at the
    // release position. The grab offset is not kept, or it would end at (199, 149).
    Drag(ui::Point(101, 101), ui::Point(200, 150));
    EXPECT_EQ(symbol->GetGluePointAt(0), ui::Point(200, 150));
    EXPECT_TRUE(symbol->IsModified());
    EXPECT_TRUE(NoResidue());
}

TEST_F(EditFeedbackTest, CtrlClickAddsAGluePointAndAPlainClickNone) {
    ctrl().SetType(kEditGlue);
    Click(ui::Point(50, 60));
    EXPECT_EQ(symbol->GetGluePointNumber(), 0);
    EXPECT_FALSE(symbol->IsModified());
    Click(ui::Point(50, 60), Qt::ControlModifier);
    ASSERT_EQ(symbol->GetGluePointNumber(), 1);
    EXPECT_EQ(symbol->GetGluePointAt(0), ui::Point(50, 60));
    EXPECT_TRUE(symbol->IsModified());
    // (47, 57) is 3 pixels left of and above the new point, so the mark has to reach that far.
    EXPECT_EQ(Pixel(Surface(), 47, 57), CIconwrightView::kGlueColor) << "the mark shows";
}

// The stored text marks line breaks with "$$" and may end in "$".
TEST_F(EditFeedbackTest, DoubleClickOnATextOffersItsLinesAndStoresTheAnswer) {
    auto* text = new CDrawText(ui::Rect(50, 50, 120, 70), 0.0, "A$$B$");
    Add(text);
    std::string offered;
    // The answer waits in the prompter until the double click opens the dialog. It captures locals
    // by reference, so it has to run while this test is still active.
    prompter.AnswerDialog([&](ui::Dialog& dialog) {
        offered = dialog.GetDlgItemText(CTextInputDlg::kTextBox);
        EXPECT_EQ(static_cast<CTextInputDlg&>(dialog).m_logFont, text->GetTextFont());
        dialog.SetDlgItemText(CTextInputDlg::kTextBox, "A\nB\nC");
        dialog.ClickButton(ui::IDOK);
    });
    DoubleClick(ui::Point(55, 55));
    // The double dollar sign becomes one line break and the single one at the end is dropped. The
    // answer is stored with carriage return and line feed instead.
    EXPECT_EQ(offered, "A\nB");
    EXPECT_EQ(text->GetText(), "A\r\nB\r\nC");
    EXPECT_GT(text->GetNormalRect(1.0).Height(), 40) << "the box grows to three lines";
    EXPECT_TRUE(symbol->IsModified());
    EXPECT_TRUE(NoResidue());

    // The flag is cleared so that the check after the cancelled dialog is not met by the first
    // edit.
    symbol->SetModified(false);
    DoubleClick(ui::Point(55, 55)); // cancelled
    EXPECT_EQ(text->GetText(), "A\r\nB\r\nC");
    EXPECT_FALSE(symbol->IsModified());
}

} // namespace
