/*
 * Checks what the edit control does to the selected objects of a symbol (layout, stacking order,
 * selection, deletion) and how the tracker frame is hit, resized and turned. The fixture fills a
 * symbol with three boxes, hands it to the control and selects all three; a test then calls the
 * control and reads the outcome back from the symbol's draw list. Selection order matters, because
 * the first selected object is the reference when no standard object is set. The tracker tests
 * need no symbol and drive the frame directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QPointF>

#include "sketchery/CBaseEditControl.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CTrackerEx.h"

namespace {

// Two opposite corners define the shape. The bare pointer goes to AddDrawItem, after which the
// draw list holds it in a unique_ptr.
CDrawBase* Box(short nType, const ui::Rect& r) {
    auto* shape = new CDrawBase(nType);
    shape->AddPoint(QPointF(r.left, r.top));
    shape->AddPoint(QPointF(r.right, r.bottom));
    return shape;
}

// Three objects A, B, C on a 400 x 300 symbol, selected in that order.
class EditControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        symbol.SetOriginWidth(400);
        symbol.SetOriginHeight(300);
        for (const ui::Rect& r : {kA, kB, kC}) {
            symbol.AddDrawItem(Box(r == kC ? 5 : 3, r));
        }
        ctrl.SetSymbol(&symbol);
        ctrl.SetType(kEditSelect);
        for (const auto& object : symbol.GetDrawList()) {
            ctrl.SetObjectSelect(object.get(), 1);
        }
    }
    CDrawObject* At(int i) { return symbol.GetDrawList()[i].get(); }
    std::vector<ui::Rect> Rects() {
        std::vector<ui::Rect> rects;
        for (const auto& object : symbol.GetDrawList()) {
            rects.push_back(object->GetNormalRect(1.0));
        }
        return rects;
    }

    // The boxes differ in width and height (40 x 30, 60 x 60, 20 x 50), so aligning by an edge and
    // by a centre gives different results.
    static constexpr ui::Rect kA{10, 10, 50, 40};
    static constexpr ui::Rect kB{100, 60, 160, 120};
    static constexpr ui::Rect kC{200, 150, 220, 200};
    CSymbol symbol;
    CBaseEditControl ctrl;
};

TEST_F(EditControlTest, LayoutOperationsMeasureAgainstTheStandardObjectElseTheFirstSelected) {
    enum Op { Align, Size, Interval, Center };
    // Align 4 with B as standard: B's middle is y 90, so A, 30 high, goes to 75..105. Interval 0:
    // between A's bottom 40 and C's top 150 lie 110, less B's height 60 leaves 50, so B starts 25
    // below A, at 65. Center 0: the group spans y 10..200 with its middle at 105, the symbol's is
    // 150, so everything moves down by 45.
    const struct {
        Op op;
        int variant;
        bool standardB;
        std::vector<ui::Rect> expected;
    } cases[] = {
        {Align, 0, true, {{100, 10, 140, 40}, kB, {100, 150, 120, 200}}},
        {Align, 1, true, {{120, 10, 160, 40}, kB, {140, 150, 160, 200}}},
        {Align, 2, true, {{10, 60, 50, 90}, kB, {200, 60, 220, 110}}},
        {Align, 3, true, {{10, 90, 50, 120}, kB, {200, 70, 220, 120}}},
        {Align, 4, true, {{10, 75, 50, 105}, kB, {200, 65, 220, 115}}},
        {Align, 5, true, {{110, 10, 150, 40}, kB, {120, 150, 140, 200}}},
        {Align, 0, false, {kA, {10, 60, 70, 120}, {10, 150, 30, 200}}},
        {Size, 0, true, {{10, 10, 50, 70}, kB, {200, 150, 220, 210}}},
        {Size, 1, true, {{10, 10, 70, 40}, kB, {200, 150, 260, 200}}},
        {Size, 2, true, {{10, 10, 70, 70}, kB, {200, 150, 260, 210}}},
        {Size, 2, false, {kA, {100, 60, 140, 90}, {200, 150, 240, 180}}},
        {Interval, 0, false, {kA, {100, 65, 160, 125}, kC}},
        {Interval, 1, false, {kA, {95, 60, 155, 120}, kC}},
        {Center, 0, false, {{10, 55, 50, 85}, {100, 105, 160, 165}, {200, 195, 220, 245}}},
        {Center, 1, false, {{95, 10, 135, 40}, {185, 60, 245, 120}, {285, 150, 305, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "op " << c.op << " variant " << c.variant << " std " << c.standardB);
        // Each case starts again from fresh boxes in their first places, as the operations move
        // and resize the objects themselves.
        TearDown();
        symbol.GetDrawList().clear();
        SetUp();
        ctrl.SetStdObject(c.standardB ? At(1) : nullptr);
        // Building the symbol may have marked it; clearing the mark makes the check below speak
        // for the operation alone.
        symbol.SetModified(false);
        switch (c.op) {
        case Align:
            ctrl.EditAlign(c.variant);
            break;
        case Size:
            ctrl.EditSize(c.variant);
            break;
        case Interval:
            ctrl.EditInterval(c.variant);
            break;
        case Center:
            ctrl.EditCenter(c.variant);
            break;
        }
        EXPECT_EQ(Rects(), c.expected);
        EXPECT_TRUE(symbol.IsModified());
    }
}

TEST_F(EditControlTest, StackingOrderMovesTheSelectionThroughTheDrawList) {
    symbol.AddDrawItem(Box(3, {300, 10, 310, 20}));
    CDrawObject *a = At(0), *b = At(1), *c = At(2), *d = At(3);
    // Variants 0 and 1 move to the end and the start of the list, 2 and 3 one place towards them.
    // Several selected objects each take their own step: a and c in a b c d become b a d c. An
    // object already at the limit stays there.
    const struct {
        std::vector<CDrawObject*> selected;
        int variant;
        std::vector<CDrawObject*> expected;
    } cases[] = {
        {{b}, 0, {a, c, d, b}},    {{b}, 1, {b, a, c, d}},    {{b}, 2, {a, c, b, d}}, {{b}, 3, {b, a, c, d}},
        {{a, c}, 2, {b, a, d, c}}, {{a, c}, 3, {a, c, b, d}}, {{d}, 2, {a, b, c, d}},
    };
    for (const auto& k : cases) {
        auto& list = symbol.GetDrawList();
        // Puts the same objects back in the order a, b, c, d. Ownership is parked in held first,
        // so clear() destroys only emptied pointers and a to d stay valid through all cases.
        std::vector<std::unique_ptr<CDrawObject>> held;
        for (auto& object : list) {
            held.push_back(std::move(object));
        }
        list.clear();
        for (CDrawObject* object : {a, b, c, d}) {
            for (auto& h : held) {
                if (h.get() == object) {
                    list.push_back(std::move(h));
                }
            }
        }
        ctrl.SelectClear();
        for (CDrawObject* object : k.selected) {
            ctrl.SetObjectSelect(object, 1);
        }
        ctrl.EditPosition(k.variant);
        std::vector<CDrawObject*> order;
        for (const auto& object : list) {
            order.push_back(object.get());
        }
        EXPECT_EQ(order, k.expected) << "variant " << k.variant;
    }
}

TEST_F(EditControlTest, SelectionFollowsTheActiveStateAndSetsTheSubtype) {
    EXPECT_EQ(ctrl.GetSubType(), kSelSeveral);
    ctrl.SelectClear();
    EXPECT_EQ(ctrl.GetSubType(), kSelNone);
    symbol.SetActiveState(0x0002);
    // AddDrawItem gives the box the active state 0x0002, so SelectAll takes it and passes over the
    // three boxes of state 0x0001. Reversing under 0x0001 later leaves it out in turn.
    symbol.AddDrawItem(Box(3, {300, 200, 320, 220}));
    ctrl.SelectAll();
    EXPECT_EQ(ctrl.GetSelectObjectList(), (std::vector<CDrawObject*>{At(3)}));
    EXPECT_EQ(ctrl.GetSubType(), kSelOne);
    symbol.SetActiveState(0x0001);
    ctrl.SelectClear();
    ctrl.SetObjectSelect(At(0), 0);
    ctrl.SelectReverse();
    EXPECT_EQ(ctrl.GetSelectObjectList(), (std::vector<CDrawObject*>{At(1), At(2)}));
    // The rectangle covers A and B but not C, and its result replaces the earlier selection
    // instead of adding to it.
    ctrl.SetSelectByRect(ui::Rect(0, 0, 170, 130), 1.0);
    EXPECT_EQ(ctrl.GetSelectObjectList(), (std::vector<CDrawObject*>{At(0), At(1)}));
    ctrl.DelSelect();
    // Deleted objects are only marked and keep their places in the list, so At(0) and At(1) still
    // reach them.
    EXPECT_TRUE(At(0)->IsDeleted() && At(1)->IsDeleted());
    EXPECT_EQ(ctrl.GetSelectCount(), 0);
    EXPECT_TRUE(symbol.IsModified());
}

// A turned frame hit-tests and resizes in its own axes.
TEST(CTrackerExTest, TurnedFrameHitsItsTurnedHandlesAndKeepsTheOppositeCorner) {
    const double angle = 0.5;
    CTrackerEx tracker;
    tracker.SetGradientRect(ui::Rect(100, 100, 160, 140), angle);
    short handle = -1;
    // Turning the corner offset (-30, -20) by 0.5 about the centre (130, 120) gives about (-16.7,
    // -31.9), so handle 0 is seen near (113, 88). The unturned corner (100, 100) then lies outside
    // the frame, and the miss sets handle back to -1.
    EXPECT_EQ(tracker.JudgePointPos(ui::Point(113, 88), handle, 0), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(tracker.JudgePointPos(ui::Point(100, 100), handle, 0), kHitNone);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(tracker.JudgePointPos(ui::Point(130, 120), handle, 0), kHitInside);
    EXPECT_EQ(tracker.JudgePointPos(ui::Point(130, 120), handle, 1), kHitNone);

    // GetRect is the unturned rectangle, so the corner as seen on screen is found by turning it
    // about the centre. A resize moves that centre, and the rectangle must shift with it to hold
    // the seen corner still.
    const auto topLeftSeen = [&] {
        const QRectF r = tracker.GetRect();
        const QPointF d = r.topLeft() - r.center();
        return QPointF(r.center().x() + d.x() * std::cos(angle) - d.y() * std::sin(angle),
                       r.center().y() + d.x() * std::sin(angle) + d.y() * std::cos(angle));
    };
    const QPointF before = topLeftSeen();
    tracker.DoChangePoint(QPointF(170, 190), 2, 0, 0);
    EXPECT_NEAR(topLeftSeen().x(), before.x(), 1e-9);
    EXPECT_NEAR(topLeftSeen().y(), before.y(), 1e-9);
    // The dragged point lies about 99 from the kept corner along the frame's own x axis, against a
    // width of 60 before.
    EXPECT_GT(tracker.GetRect().width(), 60.0);
    EXPECT_TRUE(tracker.GetRefreshRect().PtInRect(ui::Point(100, 80)));

    // Here the third argument turns the frame: a point straight to the right of the centre means a
    // quarter turn, so angle 0 has the pointer above the centre.
    tracker.DoChangePoint(QPointF(300, tracker.GetRect().center().y()), -1, 1, 0);
    EXPECT_NEAR(tracker.m_dAngle, M_PI / 2, 1e-9);
}

TEST(CTrackerExTest, CornerKeepsTheProportionsWhenAsked) {
    CTrackerEx tracker;
    tracker.SetGradientRect(ui::Rect(0, 0, 60, 30), 0.0);
    // The pixel under the pointer belongs to the frame, so x 119 makes the width 120. Keeping 60 :
    // 30 then gives a height of 60, where the pointer's y alone would give 41.
    tracker.DoChangePoint(QPointF(119, 40), 2, 0, 1);
    EXPECT_EQ(tracker.ComputeNormalRect(), ui::Rect(0, 0, 120, 60));
    tracker.DoChangePoint(QPointF(89, 9), 2, 0, 0);
    EXPECT_EQ(tracker.ComputeNormalRect(), ui::Rect(0, 0, 90, 10));
    tracker.DoChangePoint(QPointF(49, 30), 5, 0, 1); // an edge handle moves its edge only
    EXPECT_EQ(tracker.ComputeNormalRect(), ui::Rect(0, 0, 50, 10));
}

} // namespace
