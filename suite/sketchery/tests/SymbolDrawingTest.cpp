/*
 * Draws symbols and single objects into memory images and judges the result by its pixels. Most
 * tests build a shape or a whole symbol, draw it through a ui::MemoryDC and then look at chosen
 * points, count ink or compare whole images. The fixture makes sure that a QApplication exists
 * before any drawing. Pixel tests on a default canvas count whatever is not white as drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>

#include <ui/MemoryDC.h>
#include <ui/WinApp.h>

#include "sketchery/AdjustRectByFont.h"
#include "sketchery/DrawGluePoint.h"
#include "support/SymbolFixtures.h"

using fixtures::Shape;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

class SymbolDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ui::EnsureQApplication(); }

    // Counts the non-white pixels that lie in area when inside is true, and those outside it when
    // inside is false, so two calls cover the whole image.
    static int CountInk(const QImage& image, const ui::Rect& area, bool inside) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (area.PtInRect(ui::Point(x, y)) == inside && image.pixel(x, y) != kWhite) {
                    ++count;
                }
            }
        }
        return count;
    }
};

// Every kind draws inside its real rectangle and nowhere else, rotated or not, at scale 1 and 2.
TEST_F(SymbolDrawingTest, EveryKindDrawsWithinItsRealRectangle) {
    std::unique_ptr<CSymbol> symbol(fixtures::EveryKindSymbol(1, 101));
    for (double scale : {1.0, 2.0}) {
        for (const auto& object : symbol->GetDrawList()) {
            if (object->GetType() == 10) {
                continue; // a text runs as far as its font takes it; AdjustRectByFont sizes its rectangle
            }
            SCOPED_TRACE(testing::Message() << "kind " << object->GetType() << " scale " << scale);
            // The fixture symbol is 300 x 200, thus 600 x 400 at scale 2; the spare room to the
            // right and below lets overrunning ink show up instead of being cut off.
            ui::MemoryDC dc(ui::Size(700, 500));
            object->OnDraw(dc, ui::Point(), scale, kDrawScreen);
            const QImage image = dc.TakeImage();
            const ui::Rect real = object->GetRealRect(scale);
            // Without this check an object that draws nothing would pass the one after it.
            EXPECT_GT(CountInk(image, real, true), 0);
            EXPECT_EQ(CountInk(image, real, false), 0);
        }
    }
}

TEST_F(SymbolDrawingTest, OnlyTheActiveStateIsDrawn) {
    CSymbol symbol(101);
    auto* red = Shape(4, {{10, 10}, {40, 40}}, 0x0001);
    red->SetFillColor(ui::RGB(255, 0, 0));
    auto* blue = Shape(4, {{60, 60}, {90, 90}}, 0x0200);
    blue->SetFillColor(ui::RGB(0, 0, 255));
    // The shapes go straight into the list, which leaves each its own state; AddDrawItem would put
    // both in the symbol's active state.
    symbol.GetDrawList().emplace_back(red);
    symbol.GetDrawList().emplace_back(blue);
    for (int state : {0x0001, 0x0200}) {
        symbol.SetActiveState(state);
        ui::MemoryDC dc(ui::Size(100, 100));
        symbol.DrawSymbol(dc, 1.0, kDrawScreen);
        const QImage image = dc.TakeImage();
        EXPECT_EQ(image.pixel(25, 25), state == 0x0001 ? qRgb(255, 0, 0) : kWhite);
        EXPECT_EQ(image.pixel(75, 75), state == 0x0200 ? qRgb(0, 0, 255) : kWhite);
    }
}

TEST_F(SymbolDrawingTest, XorFeedbackDrawnTwiceRestoresEveryPixel) {
    std::unique_ptr<CSymbol> symbol(fixtures::EveryKindSymbol(1, 101));
    ui::MemoryDC dc(ui::Size(320, 220), ui::RGB(90, 140, 200));
    // A deep copy, which stays as it is while the DC goes on drawing.
    const QImage before = dc.Image().copy();
    dc.SetROP2(ui::R2_XORPEN);
    dc.SetBkMode(ui::TRANSPARENT);
    for (int mode : {kDrawScreen, kDrawOutline}) {
        for (const auto& object : symbol->GetDrawList()) {
            // XOR with the same colour twice gives the old pixel back, but only if both calls
            // touch exactly the same pixels. Hence the same rectangle, angle and mode in both.
            // Each pair leaves the canvas as it was for the next object.
            object->OnDraw(dc, object->GetNormalRect(1.0, false), object->GetRadian() + 0.3, mode);
            // Proves in outline mode that the first call left a mark; two calls that draw nothing
            // would also restore every pixel.
            if (mode == kDrawOutline) {
                EXPECT_NE(dc.Image(), before) << "kind " << object->GetType();
            }
            object->OnDraw(dc, object->GetNormalRect(1.0, false), object->GetRadian() + 0.3, mode);
            EXPECT_EQ(dc.Image(), before) << "kind " << object->GetType() << " mode " << mode;
        }
    }
}

TEST_F(SymbolDrawingTest, BitmapIsTheFittedSymbolAndMaskItsSilhouette) {
    CSymbol symbol(101);
    symbol.SetOriginWidth(400);
    symbol.SetOriginHeight(200);
    auto* box = Shape(4, {{150, 50}, {250, 150}});
    box->SetFillColor(ui::RGB(0, 200, 0));
    box->SetLineColor(ui::RGB(0, 200, 0));
    symbol.AddDrawItem(box);
    QImage image, mask;
    // The width decides the scale: 64 / 400 = 0.16 is less than 64 / 200 = 0.32. The symbol
    // becomes 64 x 32, with bands of 16 pixels above and below.
    symbol.GetBitmap(nullptr, image, mask, 64);
    ASSERT_EQ(image.size(), QSize(64, 64));
    ASSERT_EQ(mask.size(), QSize(64, 64));
    // Scale 0.16, centred vertically: the box spans x 24..40 and y 24..40.
    EXPECT_EQ(image.pixel(32, 32), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(5, 5), kWhite);
    EXPECT_EQ(mask.pixel(32, 32), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(5, 5), kWhite);
    // This point lies within the symbol, which starts at y 16, but above the box. The mask
    // therefore follows the shape and not the symbol's rectangle.
    EXPECT_EQ(mask.pixel(32, 20), kWhite);
    EXPECT_EQ(mask.pixel(32, 27), qRgb(0, 0, 0));
}

TEST_F(SymbolDrawingTest, UnreadableImageDrawsACrossedFrame) {
    CDrawImage image(ui::Rect(10, 10, 50, 50), "/no/such/picture.png");
    EXPECT_FALSE(image.IsImageValid());
    EXPECT_TRUE(image.GetImageData().isEmpty());
    ui::MemoryDC dc(ui::Size(60, 60));
    image.OnDraw(dc, ui::Point(), 1.0, kDrawScreen);
    const QImage drawn = dc.TakeImage();
    EXPECT_NE(drawn.pixel(30, 30), kWhite) << "the diagonals cross in the middle";
    // The left edge of the frame, halfway down, where no diagonal passes.
    EXPECT_NE(drawn.pixel(10, 30), kWhite);
}

TEST_F(SymbolDrawingTest, GluePointMarkIsACrossOfSevenPixels) {
    ui::MemoryDC dc(ui::Size(20, 20));
    dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, ui::RGB(0, 0, 255)));
    DrawGluePoint(dc, ui::Point(10, 10));
    const QImage image = dc.TakeImage();
    // One diagonal is followed from (7, 7) to (12, 12), the other from (7, 13) to (12, 8).
    for (int d = -3; d < 3; ++d) {
        EXPECT_EQ(image.pixel(10 + d, 10 + d), qRgb(0, 0, 255)) << d;
        EXPECT_EQ(image.pixel(10 + d, 10 - d), qRgb(0, 0, 255)) << d;
    }
    // The pixel directly below the centre is blank, so the arms run diagonally and not upright.
    EXPECT_EQ(image.pixel(10, 11), kWhite);
}

TEST_F(SymbolDrawingTest, RectFitsTheTextsLinesInItsFont) {
    ui::MemoryDC dc(ui::Size(10, 10));
    const ui::LogFont before = dc.GetCurrentFont();
    ui::LogFont font;
    font.lfHeight = -16;
    font.lfFaceName = "DejaVu Sans";
    ui::Rect one(5, 7, 0, 0);
    AdjustRectByFont(dc, one, "WWWW", font);
    ui::Rect two(5, 7, 0, 0);
    // The $$ separates lines: the longer one has eight letters against four, so the width doubles,
    // and two lines double the height. Taken as plain text it would give one line of eleven
    // characters.
    AdjustRectByFont(dc, two, "WWWWWWWW$$W", font);
    EXPECT_EQ(one.TopLeft(), ui::Point(5, 7));
    EXPECT_GT(one.Width(), 20);
    // The tolerance leaves room for rounding and for a margin that does not grow with the text.
    EXPECT_NEAR(two.Width(), 2 * one.Width(), 4);
    EXPECT_EQ(two.Height(), 2 * one.Height());
    EXPECT_EQ(dc.GetCurrentFont(), before) << "the previous font is restored";
}

} // namespace
