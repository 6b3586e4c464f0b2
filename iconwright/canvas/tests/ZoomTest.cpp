/*
 * Drives the view's zoom with real mouse and wheel events and checks that hits, drags, the window
 * title and the scroll bars still work in canvas coordinates. Tests name canvas points; At() in
 * the fixture turns them into window points from the view's current scale and origin, so it has to
 * be called again after a zoom or scroll. A point must also be in view before it is pressed, so
 * the tests zoom around the point they are about to use.
 */
#include "support/CanvasFixture.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <ui/Ids.h>

#include "iconwright_canvas/SymbolSnapshot.h"
#include "iconwright_resources/IconwrightIds.h"

namespace {

using namespace canvastest;
using namespace iconwright;

// A box and a glue point on the 400 x 300 symbol, looked at through several zooms.
class ZoomTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        box = Add(Shape(3, {{100, 100}, {160, 140}}));
        symbol->AddGluePoint(ui::Point(200, 200));
        // Adding the items may count as an edit, so the flag is cleared here; a later check that
        // zooming leaves the symbol unmodified relies on it.
        symbol->SetModified(false);
    }
    // The zoom, with canvas point anchor where it is at 100 %.
    void Zoom(int percent, ui::Point anchor) {
        // Passing through 100 % makes the result independent of the zoom the preceding step left.
        view->SetZoom(100, anchor);
        view->SetZoom(percent, anchor);
        Repaint();
    }
    void Wheel(ui::Point at, int delta) {
        // At() gives a window point, but the event is sent straight to the view's widget, so the
        // point is mapped back into that widget.
        const QPoint local = view->GetWidget()->mapFrom(frame->GetWidget()->window(), At(at));
        // The empty QPoint is the pixel delta, which leaves only the angle delta to act on; 120 is
        // one notch of an ordinary wheel.
        QWheelEvent event(QPointF(local), QPointF(view->GetWidget()->mapToGlobal(local)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->GetWidget(), &event);
    }
    QScrollBar* Bar(Qt::Orientation orientation) const {
        for (QScrollBar* bar : view->GetWidget()->findChildren<QScrollBar*>()) {
            if (bar->orientation() == orientation) {
                return bar;
            }
        }
        // Callers use the result unchecked, so the view must own both bars even while they are
        // hidden.
        return nullptr;
    }

    CDrawObject* box = nullptr;
};

// What a press lands on and what a drag does are the same in canvas pixels at every zoom.
TEST_F(ZoomTest, PressesOnAHandleAGluePointAndAnObjectLandOnTheSameCanvasPoints) {
    ui::Rect resizedAt100;
    // 100 has to come first: that pass records the rectangle the other zooms are compared with.
    for (int percent : {100, 50, 200, 800}) {
        SCOPED_TRACE(percent);
        // Takes back the resize of the pass before. QRectF takes width and height, so this is the
        // ui::Rect (100, 100, 160, 140).
        box->SetNormalRect(QRectF(100, 100, 60, 40));
        ctrl().SetType(kEditSelect);
        // Each press is on a point that the zoom keeps in the view.
        Zoom(percent, ui::Point(130, 120));
        Click(ui::Point(130, 120));
        ASSERT_EQ(ctrl().GetSelectObjectList(), std::vector<CDrawObject*>{box}) << "the object is hit";
        EXPECT_EQ(ctrl().m_ptDown, ui::Point(130, 120));
        // At 800 % the 20-pixel drag covers 160 view pixels, so the handle itself becomes the
        // anchor.
        Zoom(percent, ui::Point(158, 138));
        Drag(ui::Point(158, 138), ui::Point(178, 158)); // the bottom-right handle
        if (percent == 100) {
            resizedAt100 = box->GetNormalRect(1.0);
            ASSERT_NE(resizedAt100, ui::Rect(100, 100, 160, 140)) << "the handle was dragged";
        }
        EXPECT_EQ(box->GetNormalRect(1.0), resizedAt100);
        EXPECT_TRUE(NoResidue());

        frame->RouteCommand(ID_TOOL_GLUEPOINT);
        Zoom(percent, ui::Point(202, 202));
        Hover(ui::Point(202, 202));
        // The glue point is at (200, 200). Two canvas pixels are 1 view pixel at 50 % and 16 at
        // 800 %, so a tolerance in view pixels would fail one of the passes.
        EXPECT_EQ(ctrl().m_nGluePoint, 0) << "2 canvas pixels away is on it";
        Hover(ui::Point(204, 204));
        EXPECT_EQ(ctrl().m_nGluePoint, -1) << "4 canvas pixels away is not";
        ctrl().SetType(kEditSelect);
    }
}

TEST_F(ZoomTest, ADragAtTwiceTheSizeLeavesNoFeedbackBehind) {
    Zoom(200, ui::Point(130, 120));
    Click(ui::Point(130, 120));
    Drag(ui::Point(130, 120), ui::Point(150, 130));
    // The press is inside the box and away from its handles, so the box moves by (20, 10) and
    // keeps its size.
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(120, 110, 180, 150));
    EXPECT_TRUE(NoResidue());
    Shot("canvas-zoom-200");
    ctrl().SelectClear();
    Band(ui::Point(110, 100), ui::Point(190, 160));
    EXPECT_EQ(ctrl().GetSelectObjectList(), std::vector<CDrawObject*>{box}) << "the band is in canvas pixels";
    EXPECT_TRUE(NoResidue());
}

TEST_F(ZoomTest, StepsKeysAndTheWheelZoomAndTheSymbolStaysAsItIs) {
    const SymbolSnapshot before(*symbol);
    // Each row starts from the zoom the row above left, so their order matters. The repeated last
    // row shows that 25 is the lowest step.
    const struct {
        unsigned command;
        int zoom;
    } steps[] = {{ID_VIEW_ZOOM_IN, 150},    {ID_VIEW_ZOOM_IN, 200}, {ID_VIEW_ZOOM_OUT, 150},
                 {ID_VIEW_ZOOM_RESET, 100}, {ID_VIEW_ZOOM_OUT, 75}, {ID_VIEW_ZOOM_OUT, 50},
                 {ID_VIEW_ZOOM_OUT, 25},    {ID_VIEW_ZOOM_OUT, 25}};
    for (const auto& step : steps) {
        frame->RouteCommand(step.command);
        EXPECT_EQ(view->GetZoom(), step.zoom);
    }
    view->SetZoom(800, ui::Point(0, 0));
    view->SetZoom(1000, ui::Point(0, 0));
    EXPECT_EQ(view->GetZoom(), 800);

    Zoom(200, ui::Point(210, 150));
    Hover(ui::Point(210, 150));
    // From 200 % to 300 % the point's distance from the origin grows from 421 to 631.5 view
    // pixels, so the origin must shift by 210 to keep it in place.
    const QPoint under = At(ui::Point(210, 150));
    Wheel(ui::Point(210, 150), 120);
    EXPECT_EQ(view->GetZoom(), 300);
    EXPECT_EQ(At(ui::Point(210, 150)), under) << "the canvas point under the cursor stays there";
    Wheel(ui::Point(210, 150), -120);
    EXPECT_EQ(view->GetZoom(), 200);
    EXPECT_EQ(At(ui::Point(210, 150)), under);
    view->SetZoom(100, ui::Point(0, 0));
    Hover(ui::Point(10, 20));
    EXPECT_EQ(frame->GetWindowText(), "Iconwrightor (10,20) 100%");
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_EQ(SymbolSnapshot(*symbol).fields, before.fields);
    EXPECT_EQ(box->GetNormalRect(1.0), ui::Rect(100, 100, 160, 140));
}

TEST_F(ZoomTest, ScrollBarsShowWhileTheCanvasIsLargerThanTheView) {
    EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
    EXPECT_FALSE(Bar(Qt::Vertical)->isVisible());
    Zoom(800, ui::Point(200, 200));
    ASSERT_TRUE(Bar(Qt::Horizontal)->isVisible());
    ASSERT_TRUE(Bar(Qt::Vertical)->isVisible());
    // Maximum plus page step is the full scrolled length in view pixels: 402 canvas pixels, two
    // more than the symbol's width, at 8 each.
    EXPECT_EQ(Bar(Qt::Horizontal)->maximum() + Bar(Qt::Horizontal)->pageStep(), 402 * 8);
    Shot("canvas-zoom-800");
    // Scrolled to the far corner, the canvas's bottom-right pixel is still reached.
    Bar(Qt::Horizontal)->setValue(Bar(Qt::Horizontal)->maximum());
    Bar(Qt::Vertical)->setValue(Bar(Qt::Vertical)->maximum());
    Hover(ui::Point(399, 299));
    EXPECT_EQ(frame->GetWindowText(), "Iconwrightor (399,299) 800%");
    Zoom(100, ui::Point(0, 0));
    EXPECT_FALSE(Bar(Qt::Horizontal)->isVisible());
}

} // namespace
