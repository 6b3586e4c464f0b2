/*
 * Tests drawing objects and symbols through their public calls: comparing and copying, bounds, hit
 * testing, moving and turning, then a symbol's object list, glue points and canvas fit. Shapes are
 * built from a kind number and a list of points, and most expected values follow from those points
 * by simple arithmetic. Rotation shows in the real rectangle and in GetPoint but leaves the normal
 * rectangle alone, so the tests check these separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <QRectF>

#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "support/SymbolFixtures.h"

using fixtures::Shape;

namespace {

// A copy is the same as its source; each change of what a copy takes makes it differ, the selection does not.
TEST(DrawObjectTest, SameAsComparesEverythingACopyTakes) {
    const auto text = [] { return new CDrawText(ui::Rect(10, 10, 90, 40), 0.0, "router"); };
    // Each case makes a fresh source and names one change, which the loop applies to the copy; a
    // failure therefore points to a single property. make hands over a raw pointer that the loop
    // takes into a unique_ptr.
    const struct {
        const char* what;
        std::function<CDrawObject*()> make;
        std::function<void(CDrawObject&)> change;
    } cases[] = {
        {"moved", text, [](CDrawObject& o) { o.OnOffset(1, 0, 1.0); }},
        {"turned", text, [](CDrawObject& o) { o.OnRotate(0.5f); }},
        {"restated", text, [](CDrawObject& o) { o.SetState(0x0004); }},
        {"recoloured", text,
         [](CDrawObject& o) { static_cast<CDrawBase&>(o).SetLineColor(ui::RGB(1, 2, 3)); }},
        {"refilled", text, [](CDrawObject& o) { static_cast<CDrawBase&>(o).SetFillColor(ui::RGB(1, 2, 3)); }},
        {"thicker", text, [](CDrawObject& o) { static_cast<CDrawBase&>(o).SetLineThick(4); }},
        {"dashed", text, [](CDrawObject& o) { static_cast<CDrawBase&>(o).SetLineStyle(kLineDash); }},
        {"retyped", text, [](CDrawObject& o) { static_cast<CDrawText&>(o).SetText("switch"); }},
        {"new font", text,
         [](CDrawObject& o) {
             // The font is read, altered and set back whole, so the weight is all that differs.
             ui::LogFont font = static_cast<CDrawText&>(o).GetTextFont();
             font.lfWeight = ui::FW_BOLD;
             static_cast<CDrawText&>(o).SetTextFont(font);
         }},
        {"arc angles", [] { return CDrawObject::CreateObject(7); },
         [](CDrawObject& o) { static_cast<CDrawBase&>(o).SetArcAngles(10, 90); }},
        {"vertex added", [] { return CDrawObject::CreateObject(8); },
         [](CDrawObject& o) { static_cast<CDrawBase&>(o).AddPoint(QPointF(5, 5)); }},
        {"other picture", [] { return new CDrawImage(ui::Rect(0, 0, 20, 20), std::string()); },
         [](CDrawObject& o) { static_cast<CDrawImage&>(o).SetImageData("lamp.png", QByteArray("\x89PNG")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CDrawObject> source(c.make());
        std::unique_ptr<CDrawObject> copy(CDrawObject::CreateObject(source->GetType()));
        copy->CopyObject(source.get(), false);
        // The source stays unselected, so the equality below would fail if the comparison looked
        // at the selection.
        copy->SetSelected(1);
        EXPECT_TRUE(copy->IsSameAs(*source));
        c.change(*copy);
        // Both directions are checked, since a comparison that looked at one side's data alone
        // could pass in one of them.
        EXPECT_FALSE(copy->IsSameAs(*source));
        EXPECT_FALSE(source->IsSameAs(*copy));
    }
    std::unique_ptr<CDrawObject> line(CDrawObject::CreateObject(1));
    std::unique_ptr<CDrawObject> box(CDrawObject::CreateObject(3));
    EXPECT_FALSE(line->IsSameAs(*box)) << "another kind";
}

TEST(DrawObjectTest, NormalRectKeepsLineDirectionUnlessNormalized) {
    // The line starts at its right end, so without normalizing left is 100 and right is 10, which
    // preserves the diagonal it runs along.
    std::unique_ptr<CDrawBase> line(Shape(1, {{100, 10}, {10, 50}}));
    EXPECT_EQ(line->GetNormalRect(1.0, false), ui::Rect(100, 10, 10, 50));
    EXPECT_EQ(line->GetNormalRect(1.0), ui::Rect(10, 10, 100, 50));
    EXPECT_EQ(line->GetNormalRect(2.0), ui::Rect(20, 20, 200, 100));
    // QRectF takes a width and a height where ui::Rect takes the far corner: 100 - 10 = 90 and 50
    // - 10 = 40.
    EXPECT_EQ(line->GetOriginalRect(), QRectF(10, 10, 90, 40));
    std::unique_ptr<CDrawBase> polyline(Shape(2, {{50, 5}, {10, 40}, {30, 0}}));
    // A polyline gives the bounds of its points even without normalizing: x from 10 to 50, y from
    // 0 to 40.
    EXPECT_EQ(polyline->GetNormalRect(1.0, false), ui::Rect(10, 0, 50, 40));
}

TEST(DrawObjectTest, RealRectCoversTheRotatedShapeAndItsLineWidth) {
    std::unique_ptr<CDrawBase> rect(Shape(3, {{0, 0}, {100, 20}}));
    rect->SetLineThick(4);
    const ui::Rect flat = rect->GetRealRect(1.0);
    // Half of the line width 4 lies outside the outline, so the bounds reach at least from -2 to
    // 102.
    EXPECT_LE(flat.left, -2);
    EXPECT_GE(flat.right, 102);
    rect->OnRotate(static_cast<float>(M_PI / 2));
    const ui::Rect turned = rect->GetRealRect(1.0);
    // Turned a quarter about (50, 10): x 40..60, y -40..60, plus half the line width.
    EXPECT_NEAR(turned.left, 37, 1);
    EXPECT_NEAR(turned.right, 64, 1);
    EXPECT_NEAR(turned.top, -43, 1);
    EXPECT_NEAR(turned.bottom, 64, 1);
    EXPECT_EQ(rect->GetNormalRect(1.0), ui::Rect(0, 0, 100, 20)) << "rotation leaves the normal rectangle";
    // Scaling doubles the bounds and the rounding error with them: a left of about 37 becomes 74,
    // a bottom of about 63 becomes 126.
    const ui::Rect doubled = rect->GetRealRect(2.0);
    EXPECT_NEAR(doubled.left, 74, 2);
    EXPECT_NEAR(doubled.bottom, 126, 2);
}

// One probe of a shape: type and points build it, angle (in radians) turns it, and hit says
// whether point, at scale 1, should touch it.
struct HitCase {
    const char* name;
    short type;
    std::vector<QPointF> points;
    double angle;
    ui::Point point;
    bool hit;
};

TEST(DrawObjectTest, HitTestFollowsEachKindsShape) {
    const std::vector<QPointF> box = {{0, 0}, {100, 50}};
    const std::vector<QPointF> triangle = {{0, 0}, {100, 0}, {0, 100}};
    // Near and far pairs pin the tolerance: 3 off a line or a box edge hits, while 5 off the line
    // or 4 off the edge misses. The arc's default angles cover its upper half. A 100 by 20 box
    // turned a quarter about (50, 10) covers x 40 to 60 and y -40 to 60, so (50, -30) is inside it
    // and (90, 10) no longer is.
    const HitCase cases[] = {
        {"line near", 1, {{0, 0}, {100, 0}}, 0, {50, 3}, true},
        {"line far", 1, {{0, 0}, {100, 0}}, 0, {50, 5}, false},
        {"line past its end", 1, {{0, 0}, {100, 0}}, 0, {105, 0}, false},
        {"polyline second leg", 2, {{0, 0}, {50, 0}, {50, 50}}, 0, {52, 25}, true},
        {"polyline open side", 2, {{0, 0}, {50, 0}, {50, 50}}, 0, {25, 25}, false},
        {"rectangle inside", 3, box, 0, {50, 25}, true},
        {"rectangle within tolerance", 4, box, 0, {103, 25}, true},
        {"rectangle outside", 4, box, 0, {104, 25}, false},
        {"ellipse centre", 5, box, 0, {50, 25}, true},
        {"ellipse corner", 6, box, 0, {2, 2}, false},
        {"arc top", 7, {{0, 0}, {100, 100}}, 0, {50, 1}, true},
        {"arc missing half", 7, {{0, 0}, {100, 100}}, 0, {50, 99}, false},
        {"arc centre", 7, {{0, 0}, {100, 100}}, 0, {50, 50}, false},
        {"polygon inside", 9, triangle, 0, {20, 20}, true},
        {"polygon beyond hypotenuse", 8, triangle, 0, {70, 70}, false},
        {"turned rectangle, new place", 3, {{0, 0}, {100, 20}}, M_PI / 2, {50, -30}, true},
        {"turned rectangle, old place", 3, {{0, 0}, {100, 20}}, M_PI / 2, {90, 10}, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawBase shape(c.type);
        for (const QPointF& p : c.points) {
            shape.AddPoint(p);
        }
        shape.OnRotate(static_cast<float>(c.angle));
        // The hit test takes the unturned rectangle and the angle separately; passing false keeps
        // the direction of a line, which normalizing would lose.
        EXPECT_EQ(shape.IsPointIn(shape.GetNormalRect(1.0, false), shape.GetRadian(), c.point), c.hit);
    }
}

TEST(DrawObjectTest, HitTestUsesTheGivenRectangleAndAngle) {
    std::unique_ptr<CDrawBase> rect(Shape(3, {{0, 0}, {10, 10}}));
    // The shape's own box ends at 10, so a hit at 250 and a miss at 5 show that the rectangle
    // passed in decides.
    EXPECT_TRUE(rect->IsPointIn(ui::Rect(200, 200, 300, 300), 0.0, ui::Point(250, 250)));
    EXPECT_FALSE(rect->IsPointIn(ui::Rect(200, 200, 300, 300), 0.0, ui::Point(5, 5)));
}

TEST(DrawObjectTest, BandSelectionNeedsTheWholeObjectInside) {
    std::unique_ptr<CDrawBase> rect(Shape(3, {{10, 10}, {50, 50}}));
    // The band may be dragged backwards, so its corners come here in reverse order. The second
    // band stops at x 30 while the box runs to 50, and such a partial overlap does not select.
    EXPECT_TRUE(rect->IsPointIn(ui::Point(100, 100), ui::Point(0, 0)));
    EXPECT_FALSE(rect->IsPointIn(ui::Point(0, 0), ui::Point(30, 100)));
}

TEST(DrawObjectTest, OffsetAndAdjustRectWorkAtScale) {
    std::unique_ptr<CDrawBase> line(Shape(1, {{10, 10}, {30, 20}}));
    // The offset is given in scaled units: 10 / 2 = 5 and -4 / 2 = -2 move (10, 10) to (15, 8).
    line->OnOffset(10, -4, 2.0);
    EXPECT_EQ(line->GetNormalRect(1.0, false), ui::Rect(15, 8, 35, 18));
    // This rectangle is scaled too, so 100 and 40 become 50 and 20; its left exceeds its right,
    // which puts the line's start on the right.
    line->OnAdjustRect(ui::Rect(100, 0, 0, 40), 2.0);
    EXPECT_EQ(line->GetNormalRect(1.0, false), ui::Rect(50, 0, 0, 20))
        << "a flipped rectangle mirrors the line";

    std::unique_ptr<CDrawBase> polygon(Shape(8, {{0, 0}, {10, 0}, {0, 20}}));
    // Points keep their relative place as the 10 by 20 bounds become 20 by 10: (10, 0) at the
    // right edge goes to 100 + 20 = 120, and (0, 20) at the bottom goes to 100 + 10 = 110.
    polygon->SetNormalRect(QRectF(100, 100, 20, 10));
    EXPECT_EQ(polygon->GetPoint(1), ui::Point(120, 100));
    EXPECT_EQ(polygon->GetPoint(2), ui::Point(100, 110));

    // A shape without points has no old bounds to map from, so it has to take its corners from the
    // rectangle.
    CDrawBase blank(3);
    blank.SetNormalRect(QRectF(5, 6, 10, 10));
    EXPECT_EQ(blank.GetNormalRect(1.0), ui::Rect(5, 6, 15, 16));
}

TEST(DrawObjectTest, RotationTurnsAboutTheCentreAndWraps) {
    std::unique_ptr<CDrawBase> line(Shape(1, {{0, 0}, {100, 0}}));
    // The centre is (50, 0) and y grows downwards, so the left end swings up to (50, -50) and the
    // right end down to (50, 50).
    line->OnRotate(static_cast<float>(M_PI / 2));
    EXPECT_EQ(line->GetPoint(0), ui::Point(50, -50));
    EXPECT_EQ(line->GetPoint(1), ui::Point(50, 50));
    // Four half turns are two full ones, so the angle must return to a quarter turn instead of
    // growing to 4.5 times pi; the float steps need the tolerance below.
    for (int i = 0; i < 4; ++i) {
        line->OnRotate(static_cast<float>(M_PI));
    }
    EXPECT_NEAR(line->GetRadian(), M_PI / 2, 1e-5);
}

TEST(DrawObjectTest, VertexDragMovesOneVertexWhereItIsSeen) {
    std::unique_ptr<CDrawBase> polygon(Shape(9, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}));
    polygon->OnRotate(0.7f);
    const ui::Point seen[4] = {polygon->GetPoint(0), polygon->GetPoint(1), polygon->GetPoint(2),
                               polygon->GetPoint(3)};
    // The hit must come first: it records the vertex, and OnAdjustVertex takes no index of its
    // own. A probe 2 off on both axes still counts.
    EXPECT_EQ(polygon->OnHitVertex(ui::Point(seen[2].x + 2, seen[2].y - 2)), 2);
    EXPECT_EQ(polygon->GetHitVertex(), 2);
    polygon->OnAdjustVertex(ui::Point(300, 300), 1.0);
    EXPECT_EQ(polygon->GetPoint(2), ui::Point(300, 300));
    // Dragging one corner changes the bounds and so the centre of rotation. The other corners stay
    // where they are seen only if that shift is made up for; rounding may cost one unit.
    for (int i : {0, 1, 3}) {
        EXPECT_NEAR(polygon->GetPoint(i).x, seen[i].x, 1) << i;
        EXPECT_NEAR(polygon->GetPoint(i).y, seen[i].y, 1) << i;
    }
    EXPECT_EQ(polygon->OnHitVertex(ui::Point(-50, -50)), -1);

    std::unique_ptr<CDrawBase> rect(Shape(3, {{0, 0}, {10, 10}}));
    EXPECT_EQ(rect->OnHitVertex(ui::Point(0, 0)), -1) << "box kinds are resized by handles, not vertices";
}

TEST(DrawObjectTest, CopyObjectCopiesDrawingAndFlagsOnlyWhenAsked) {
    std::unique_ptr<CSymbol> symbol(fixtures::EveryKindSymbol(1, 101));
    for (const auto& object : symbol->GetDrawList()) {
        // Selecting the source makes the flag visible: the plain copy must drop it and the flagged
        // copy must take it.
        object->SetSelected(1);
        std::unique_ptr<CDrawObject> plain(CDrawObject::CreateObject(object->GetType()));
        plain->CopyObject(object.get(), false);
        EXPECT_EQ(plain->GetRealRect(1.0), object->GetRealRect(1.0));
        EXPECT_EQ(plain->GetState(), object->GetState());
        EXPECT_FALSE(plain->IsSelected());
        std::unique_ptr<CDrawObject> flagged(CDrawObject::CreateObject(object->GetType()));
        flagged->CopyObject(object.get(), true);
        EXPECT_TRUE(flagged->IsSelected());
    }
    // Item 9 has to be a text; otherwise the cast to a reference throws std::bad_cast and the test
    // fails.
    const auto& text = dynamic_cast<const CDrawText&>(*symbol->GetDrawList()[9]);
    CDrawText copy(ui::Rect(), 0.0, "");
    copy.CopyObject(&text, false);
    EXPECT_EQ(copy.GetText(), text.GetText());
    EXPECT_EQ(copy.GetTextFont(), text.GetTextFont());
    EXPECT_EQ(copy.GetLineColor(), text.GetLineColor());
    EXPECT_EQ(CDrawObject::CreateObject(12), nullptr);
}

TEST(DrawObjectTest, TextLinesSplitAtEveryBreakMark) {
    // A doubled $ breaks the line and a single one at the end leaves no trace, while a $ inside
    // the text stays, as in "cost $5". "\r\n" counts as one break, with no empty line between.
    EXPECT_EQ(CDrawText::SplitLines("A$$B$"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(CDrawText::SplitLines("A\r\nB\nC"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CDrawText::SplitLines("cost $5"), (std::vector<std::string>{"cost $5"}));
}

TEST(SymbolTest, CopyIsDeepAndLeavesDeletedObjectsOut) {
    std::unique_ptr<CSymbol> original(fixtures::EveryKindSymbol(4, 101));
    // Marking an object deleted leaves it in the original's list, so the copy ends up one shorter.
    original->GetDrawList()[1]->SetDeleted(true);
    CSymbol copy(0);
    copy = *original;
    EXPECT_EQ(copy.GetObjectID(), 4u);
    EXPECT_EQ(copy.GetName(), original->GetName());
    EXPECT_EQ(copy.GetType(), 101);
    EXPECT_EQ(copy.GetDrawList().size(), original->GetDrawList().size() - 1);
    // If the two symbols shared their objects, this move would show in the original as well.
    copy.GetDrawList()[0]->OnOffset(5, 5, 1.0);
    EXPECT_NE(copy.GetDrawList()[0]->GetRealRect(1.0), original->GetDrawList()[0]->GetRealRect(1.0));
    CSymbol constructed(*original);
    EXPECT_EQ(constructed.GetGluePointNumber(), 3);
}

TEST(SymbolTest, NewObjectsJoinTheActiveState) {
    CSymbol symbol(101);
    symbol.SetActiveState(0x0200);
    symbol.AddDrawItem(Shape(3, {{0, 0}, {5, 5}}));
    // A null item is ignored, so the list keeps its one object.
    symbol.AddDrawItem(nullptr);
    ASSERT_EQ(symbol.GetDrawList().size(), 1u);
    EXPECT_EQ(symbol.GetDrawList()[0]->GetState(), 0x0200);
}

TEST(SymbolTest, GluePointsByIndex) {
    CSymbol symbol(101);
    symbol.AddGluePoint(ui::Point(1, 2));
    symbol.AddGluePoint(ui::Point(3, 4));
    EXPECT_TRUE(symbol.SetGluePointAt(1, ui::Point(9, 9)));
    // Two points give the indices 0 and 1, so 2 is refused; reading outside the range, as with -1
    // below, gives (0, 0).
    EXPECT_FALSE(symbol.SetGluePointAt(2, ui::Point(9, 9)));
    EXPECT_EQ(symbol.GetGluePointAt(1), ui::Point(9, 9));
    EXPECT_EQ(symbol.GetGluePointAt(-1), ui::Point(0, 0));
    EXPECT_TRUE(symbol.DelGluePointAt(0));
    // Removing point 0 moves the other one down from index 1 to 0, which leaves index 1 out of
    // range.
    EXPECT_FALSE(symbol.DelGluePointAt(1));
    EXPECT_EQ(symbol.GetGluePointNumber(), 1);
    EXPECT_EQ(symbol.GetGluePointAt(0), ui::Point(9, 9));
}

TEST(SymbolTest, BoundAdaptFitsTheCanvasToTheDrawing) {
    CSymbol symbol(101);
    symbol.AddDrawItem(Shape(3, {{50, 60}, {150, 160}}));
    // This point lies below the box, which ends at 160, so it is what sets the canvas height; the
    // extra 1 below keeps the point inside the canvas.
    symbol.AddGluePoint(ui::Point(100, 200));
    symbol.BoundAdapt();
    EXPECT_TRUE(symbol.IsModified());
    const ui::Rect real = symbol.GetDrawList()[0]->GetRealRect(1.0);
    EXPECT_EQ(real.left, 0);
    EXPECT_EQ(real.top, 0);
    EXPECT_EQ(symbol.GetOriginWidth(), real.right);
    EXPECT_EQ(symbol.GetGluePointAt(0).y + 1, symbol.GetOriginHeight());

    // Clearing the flag first means that only a change made by the second fit could set it again.
    symbol.SetModified(false);
    symbol.BoundAdapt();
    EXPECT_FALSE(symbol.IsModified()) << "a fitted canvas stays as it is";
    // With nothing drawn there is nothing to fit, so the width stays at 400 and the symbol
    // unmodified.
    CSymbol empty(101);
    empty.BoundAdapt();
    EXPECT_EQ(empty.GetOriginWidth(), 400);
    EXPECT_FALSE(empty.IsModified());
}

} // namespace
