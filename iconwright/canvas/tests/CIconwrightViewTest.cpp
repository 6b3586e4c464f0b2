/*
 * Paints the canvas view inside a real frame window and reads single pixels back from its surface.
 * Paint forces a repaint, and At turns canvas coordinates into surface coordinates by adding the
 * view's logical origin. The tests cover the background, the grid and the area around the canvas,
 * for the default size and for a symbol's own size.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <ui/FrameWnd.h>
#include <ui/WinApp.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "sketchery/CSymbol.h"

namespace {

class CIconwrightViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before a widget can be made, and the view needs the
        // frame as its parent.
        ui::EnsureQApplication();
        frame = new ui::FrameWnd();
        ASSERT_TRUE(frame->CreateFrame("canvas", ui::Rect(0, 0, 700, 560)));
        view = new CIconwrightView();
        ASSERT_TRUE(view->CreateView(frame));
        frame->ShowWindow(ui::SW_SHOW);
    }
    void TearDown() override {
        frame->DestroyWindow();
        // Lets whatever the destruction has queued run before the next test starts.
        ui::PumpMessages();
    }

    const QImage& Paint() {
        view->Invalidate(true);
        view->UpdateWindow();
        return view->GetSurface();
    }
    // The colour at canvas pixel (x, y); the view shows the canvas centred.
    ui::COLORREF At(const QImage& surface, int x, int y) const {
        const ui::Point origin = view->GetLogicalOrigin();
        const QRgb p = surface.pixel(origin.x + x, origin.y + y);
        // Rebuilt channel by channel, which drops the alpha and gives a value that compares with
        // ui::RGB.
        return ui::RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // Whether any pixel of canvas column x between y0 and y1 has the colour.
    bool ColumnHas(const QImage& surface, int x, int y0, int y1, ui::COLORREF color) {
        // The range excludes y1. One matching pixel is enough, so a broken line counts too.
        for (int y = y0; y < y1; ++y) {
            if (At(surface, x, y) == color) {
                return true;
            }
        }
        return false;
    }

    ui::FrameWnd* frame = nullptr;
    CIconwrightView* view = nullptr;
};

TEST_F(CIconwrightViewTest, PaintsOliveBackgroundGreyCanvasAndInverseGrid) {
    const QImage& surface = Paint();
    // Without a symbol the canvas is 400 x 400, and the points beyond it read below need room on
    // the surface.
    ASSERT_GT(surface.width(), 450);
    ASSERT_GT(surface.height(), 420);
    EXPECT_EQ(At(surface, 450, 200), CIconwrightView::kOutsideColor);
    EXPECT_EQ(At(surface, 200, 410), CIconwrightView::kOutsideColor);
    EXPECT_EQ(At(surface, 15, 15), ui::RGB(192, 192, 192));
    // The inverse of the background: 255 - 192 = 63.
    const ui::COLORREF grid = ui::RGB(63, 63, 63);
    // The lines stand a tenth of the width apart, 40 pixels here. Rows 5 to 34 lie between two
    // horizontal lines, so a hit must come from a vertical one.
    for (int x : {40, 200, 360}) {
        EXPECT_TRUE(ColumnHas(surface, x, 5, 35, grid)) << x;
    }
    EXPECT_FALSE(ColumnHas(surface, 41, 5, 35, grid));
    // The sunken edge darkens the client area's border.
    EXPECT_NE(At(surface, surface.width() - 1, 200), CIconwrightView::kOutsideColor);
}

TEST_F(CIconwrightViewTest, GridCanBeSwitchedOff) {
    view->ShowGrid(false);
    const QImage& surface = Paint();
    EXPECT_FALSE(ColumnHas(surface, 40, 5, 35, ui::RGB(63, 63, 63)));
    // Two grid lines would cross here, so the plain background shows that both are gone.
    EXPECT_EQ(At(surface, 40, 200), ui::RGB(192, 192, 192));
}

// With W = 95 the vertical lines fall at 0, 9, 18, ... 90; the grid colour follows the background.
TEST_F(CIconwrightViewTest, GridStepsAreWholePixelsOfTheSymbolsCanvas) {
    auto* symbol = new CSymbol(101);
    symbol->SetOriginWidth(95);
    symbol->SetOriginHeight(300);
    view->SetSymbol(symbol);
    view->SetBackground(ui::RGB(10, 20, 30));
    const QImage& surface = Paint();
    EXPECT_EQ(view->GetCanvasSize(), ui::Size(95, 300));
    // Column 94 is the last one of the canvas; 96 is already outside.
    EXPECT_EQ(At(surface, 94, 155), ui::RGB(10, 20, 30));
    EXPECT_EQ(At(surface, 96, 155), CIconwrightView::kOutsideColor);
    // The inverse of (10, 20, 30), taken from 255 for each channel.
    const ui::COLORREF grid = ui::RGB(245, 235, 225);
    // 95 / 10 is cut to 9, so the tenth step ends at 90 and not at 95.
    for (int x = 9; x <= 90; x += 9) {
        EXPECT_TRUE(ColumnHas(surface, x, 5, 25, grid)) << x;
    }
    EXPECT_FALSE(ColumnHas(surface, 10, 5, 25, grid));
    EXPECT_FALSE(ColumnHas(surface, 95, 5, 295, grid)) << "the last line falls short of the edge";

    // Without a symbol the view falls back to its default size.
    view->SetSymbol(nullptr);
    EXPECT_EQ(view->GetSymbol(), nullptr);
    EXPECT_EQ(view->GetCanvasSize(), ui::Size(400, 400));
}

} // namespace
