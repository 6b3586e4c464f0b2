/*
 * Draws through device contexts onto window surfaces, memory images and a PDF printer, then
 * compares the pixels with known colours, an earlier copy or a plain QPainter result. Painting has
 * to be finished before its target is read, so the tests close a scope, end the painter or take
 * the image first. Window tests call UpdateWindow to paint at once, while mouse input is sent
 * directly or queued before tracking starts. A scripted prompter answers for the print dialog.
 */
#include "support/UiTestSupport.h"

#include <ui/ClientDC.h>
#include <ui/ImageList.h>
#include <ui/MemoryDC.h>
#include <ui/Prompter.h>
#include <ui/RectTracker.h>
#include <ui/ScriptedPrompter.h>
#include <ui/Wnd.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

namespace {

using uitest::UiTest;

// A window that paints a pattern, so XOR feedback runs over varied pixels.
struct Canvas : ui::Wnd {
    int paints = 0;
    void OnPaint(ui::DC& dc) override {
        ++paints;
        // Twenty stripes, 10 pixels wide, cover the 200 by 150 window. At x = 40 the colour is
        // RGB(40, 215, 24), as 280 wraps to 24.
        for (int x = 0; x < 200; x += 10)
            dc.FillSolidRect(ui::Rect(x, 0, x + 10, 150), ui::RGB(x, 255 - x, (x * 7) % 256));
    }
};

class DCTest : public UiTest {};

TEST_F(DCTest, XorDrawnTwiceRestoresEverySurfacePixel) {
    Canvas canvas;
    ASSERT_TRUE(canvas.Create(nullptr, ui::Rect(0, 0, 200, 150), 1));
    canvas.UpdateWindow();
    // A deep copy, so later drawing on the surface cannot change the reference.
    const QImage before = canvas.GetSurface().copy();
    std::vector<std::function<void(ui::DC&)>> figures = {
        [](ui::DC& dc) { dc.MoveTo(3, 4), dc.LineTo(180, 120), dc.LineTo(20, 140); },
        [](ui::DC& dc) { dc.Rectangle(10, 10, 120, 90); },
        [](ui::DC& dc) { dc.Ellipse(30, 20, 170, 130); },
        [](ui::DC& dc) {
            ui::Point pts[] = {{5, 5}, {150, 30}, {90, 140}, {10, 100}};
            dc.Polygon(pts, 4);
        },
        [](ui::DC& dc) {
            dc.Arc(ui::Rect(20, 20, 160, 120), {160, 70}, {20, 70});
        },
    };
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // XOR is its own inverse: (s ^ p) ^ p = s. The first pass must change the surface and the
        // second must bring it back.
        for (int pass = 0; pass < 2; ++pass) {
            ui::ClientDC dc(&canvas);
            dc.SetROP2(ui::R2_XORPEN);
            dc.SetBkMode(ui::TRANSPARENT);
            // Odd figures, the rectangle and the polygon, get a dotted pen, so gaps are tested as
            // well as solid lines.
            dc.SelectObject(ui::Pen(i % 2 ? ui::PS_DOT : ui::PS_SOLID, 1, ui::RGB(255, 255, 128)));
            dc.SelectObject(ui::Brush::Hollow());
            figures[i](dc);
            if (pass == 0) {
                // The surface is read while dc is still in scope, so the painter is ended by hand.
                // After the second pass the scope has closed before the final comparison.
                dc.GetPainter().end();
                EXPECT_NE(canvas.GetSurface(), before) << "figure " << i << " drew nothing";
            }
        }
        EXPECT_EQ(canvas.GetSurface(), before) << "figure " << i;
    }
}

// One XOR pass of a filled figure changes each pixel once, to what a normal drawing gives it XOR the
// surface: edges stay visible instead of toggling twice.
TEST_F(DCTest, OneXorPassOfAFilledFigureChangesEachPixelOnce) {
    std::vector<std::function<void(ui::DC&)>> figures = {
        [](ui::DC& dc) { dc.Ellipse(5, 6, 70, 50); },
        [](ui::DC& dc) {
            ui::Point pts[] = {{5, 5}, {70, 12}, {40, 55}, {8, 40}};
            dc.Polygon(pts, 4);
        },
    };
    for (int width : {1, 3}) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            QImage images[2];
            for (int rop : {ui::R2_COPYPEN, ui::R2_XORPEN}) {
                ui::MemoryDC dc({80, 60}, ui::RGB(255, 255, 255));
                dc.SetROP2(rop);
                dc.SelectObject(ui::Pen(ui::PS_SOLID, width, ui::RGB(255, 0, 0)));
                dc.SelectObject(ui::Brush(ui::RGB(0, 0, 255)));
                figures[i](dc);
                // The comparison yields 0 or 1, so the normal drawing lands in images[0] and the
                // XOR drawing in images[1].
                images[rop == ui::R2_XORPEN] = dc.TakeImage();
            }
            int touched = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 80; ++x) {
                    const QRgb drawn = images[0].pixel(x, y) & 0xffffff;
                    // On white, a red pixel 0xff0000 must become 0x00ffff and a blue one 0x0000ff
                    // must become 0xffff00. A pixel toggled twice would be white again and fail.
                    // Undrawn pixels stay white.
                    const QRgb expected = drawn == 0xffffff ? 0xffffff : (drawn ^ 0xffffff);
                    touched += drawn != 0xffffff;
                    ASSERT_EQ(images[1].pixel(x, y) & 0xffffff, expected)
                        << "figure " << i << " width " << width << " at " << x << "," << y;
                }
            }
            // Without this, a figure that drew nothing would pass, since two white images satisfy
            // the comparison.
            EXPECT_GT(touched, 500);
        }
    }
}

TEST_F(DCTest, ShapesFollowTheExclusiveRightAndBottomEdges) {
    ui::MemoryDC dc({20, 20});
    dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, ui::RGB(255, 0, 0)));
    dc.SelectObject(ui::Brush(ui::RGB(0, 0, 255)));
    // The right and bottom edges are excluded, so the outline and fill cover x from 2 to 9 and y
    // from 2 to 7.
    dc.Rectangle(2, 2, 10, 8);
    dc.MoveTo(0, 15);
    dc.LineTo(5, 15);
    QImage img = dc.TakeImage();
    auto at = [&](int x, int y) {
        return ui::RGB(qRed(img.pixel(x, y)), qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y)));
    };
    EXPECT_EQ(at(2, 2), ui::RGB(255, 0, 0));
    EXPECT_EQ(at(9, 7), ui::RGB(255, 0, 0));
    EXPECT_EQ(at(10, 7), ui::RGB(255, 255, 255));
    EXPECT_EQ(at(9, 8), ui::RGB(255, 255, 255));
    EXPECT_EQ(at(5, 5), ui::RGB(0, 0, 255));
    EXPECT_EQ(at(4, 15), ui::RGB(255, 0, 0));
    EXPECT_EQ(at(5, 15), ui::RGB(255, 255, 255)); // LineTo stops before its end point
}

TEST_F(DCTest, InvalidatingWithoutEraseKeepsWhatIsNotRepainted) {
    struct Marker : ui::Wnd {
        bool paintRed = false;
        void OnPaint(ui::DC& dc) override {
            if (paintRed)
                dc.FillSolidRect(ui::Rect(0, 0, 5, 5), ui::RGB(255, 0, 0));
        }
    } w;
    ASSERT_TRUE(w.Create(nullptr, ui::Rect(0, 0, 40, 40), 1));
    w.UpdateWindow();
    {
        ui::ClientDC dc(&w);
        dc.FillSolidRect(ui::Rect(10, 10, 20, 20), ui::RGB(0, 255, 0));
    }
    EXPECT_EQ(QColor(w.GetSurface().pixel(15, 15)), QColor(0, 255, 0)); // drawn at once
    w.paintRed = true;
    // Pixel (15, 15) lies inside this area but outside what OnPaint fills, so with no erase the
    // green has to survive the repaint.
    w.InvalidateRect(ui::Rect(0, 0, 30, 30), false);
    w.UpdateWindow();
    EXPECT_EQ(QColor(w.GetSurface().pixel(15, 15)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(w.GetSurface().pixel(2, 2)), QColor(255, 0, 0));
    // With erase requested the background is cleared first, and OnPaint's red square does not
    // reach here, so the green turns white.
    w.InvalidateRect(ui::Rect(10, 10, 20, 20), true);
    w.UpdateWindow();
    EXPECT_EQ(QColor(w.GetSurface().pixel(15, 15)), QColor(255, 255, 255));
}

// A window in logical units (origin (10, 20), twice the size) hears, repaints and draws in them.
TEST_F(DCTest, LogicalMappingCoversMouseRepaintsAndClientDrawing) {
    struct Zoomed : ui::Wnd {
        std::vector<ui::Point> presses;
        bool paintBlue = false;
        void OnLButtonDown(unsigned, ui::Point point) override { presses.push_back(point); }
        void OnPaint(ui::DC& dc) override {
            if (paintBlue)
                dc.FillSolidRect(GetClientRect(), ui::RGB(0, 0, 255));
        }
    } w;
    ASSERT_TRUE(w.Create(nullptr, ui::Rect(0, 0, 80, 80), 1));
    w.UpdateWindow();
    w.SetLogicalMapping(ui::Point(10, 20), 2.0);
    // (31 - 10) / 2 = 10.5 and (61 - 20) / 2 = 20.5 round down to (10, 20). On the next line -0.5
    // becomes -1, where a plain cast would give 0.
    EXPECT_EQ(w.DeviceToLogical(ui::Point(31, 61)), ui::Point(10, 20));
    EXPECT_EQ(w.DeviceToLogical(ui::Point(9, 19)), ui::Point(-1, -1)) << "rounded down";
    // The edges scale to 10, 20, 20 and 30 before the extra pixel moves each of them outwards.
    EXPECT_EQ(w.LogicalToDevice(ui::Rect(0, 0, 5, 5)), ui::Rect(9, 19, 21, 31)) << "a pixel more each side";
    EXPECT_EQ(w.LogicalToDevice(ui::Point(10, 20)), ui::Point(30, 60));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(31, 61), QPointF(31, 61), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the press is already recorded when the next line
    // checks it.
    QCoreApplication::sendEvent(w.GetWidget(), &press);
    EXPECT_EQ(w.presses, std::vector<ui::Point>{ui::Point(10, 20)});
    {
        ui::ClientDC dc(&w);
        dc.FillSolidRect(ui::Rect(0, 0, 5, 5), ui::RGB(0, 255, 0));
    }
    // Logical pixel (4, 4) covers device x 18 to 19 and y 28 to 29, so this is the last pixel
    // inside the fill.
    EXPECT_EQ(QColor(w.GetSurface().pixel(19, 29)), QColor(0, 255, 0)) << "logical (4, 4)";
    EXPECT_EQ(QColor(w.GetSurface().pixel(20, 30)), QColor(255, 255, 255)) << "logical (5, 5) is outside";
    w.paintBlue = true;
    // OnPaint fills the whole client area, but only the invalidated part may change. That part is
    // device (9, 19) to (21, 31), so (40, 40) stays white.
    w.InvalidateRect(ui::Rect(0, 0, 5, 5), false);
    w.UpdateWindow();
    EXPECT_EQ(QColor(w.GetSurface().pixel(19, 29)), QColor(0, 0, 255)) << "repainted in device pixels";
    EXPECT_EQ(QColor(w.GetSurface().pixel(40, 40)), QColor(255, 255, 255)) << "not invalidated";
}

TEST_F(DCTest, PrintsPagesToPdfThroughThePrintDialog) {
    QTemporaryDir dir;
    std::string pdf = (dir.path() + "/out.pdf").toStdString();
    ui::ScriptedPrompter prompter;
    // The answer is queued before ChoosePrinter asks for it. The record checked at the end shows
    // that the request and its flags reached this prompter.
    prompter.AnswerPrint(pdf);
    auto printer = ui::GetPrompter().ChoosePrinter(nullptr, ui::PD_NOPAGENUMS | ui::PD_NOSELECTION);
    ASSERT_TRUE(printer);
    ui::DC dc(printer.get());
    ASSERT_GT(dc.StartDoc("print device symbol"), 0);
    EXPECT_GT(dc.GetDeviceCaps(ui::HORZRES), 1000);
    dc.StartPage();
    dc.Rectangle(100, 100, 2000, 1500);
    dc.TextOut(200, 200, "symbol");
    dc.EndPage();
    // The document is closed before the file is opened, so the output is complete when its header
    // is read.
    EXPECT_GT(dc.EndDoc(), 0);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_EQ(prompter.Records().at(0).type, ui::PD_NOPAGENUMS | ui::PD_NOSELECTION);
}

} // namespace

namespace {

TEST_F(DCTest, ImageListCutsAStripAndMasksItsColour) {
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    // Frame n has its red pixel in column n, which tells the cut images apart: for frame 2 it is
    // strip column 34, or column 2 after the cut.
    for (int frame = 0; frame < 4; ++frame)
        strip.setPixel(frame * 16 + frame, 5, qRgb(255, 0, 0));
    ui::ImageList list;
    ASSERT_TRUE(list.Create(strip, 16, 1, ui::RGB(0, 0, 0)));
    ASSERT_EQ(list.GetImageCount(), 4);
    QImage third = list.GetImage(2);
    EXPECT_EQ(qAlpha(third.pixel(0, 0)), 0); // black is transparent
    EXPECT_EQ(third.pixel(2, 5), qRgb(255, 0, 0));
    ui::MemoryDC dc({16, 16}, ui::RGB(0, 0, 255));
    list.Draw(dc, 2, {0, 0});
    QImage drawn = dc.TakeImage();
    EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(drawn.pixel(2, 5)), QColor(255, 0, 0));
    EXPECT_FALSE(list.ExtractIcon(3).isNull());
    // An index of -1 empties the whole list, as the count of 0 confirms.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
}

} // namespace

namespace {

void post(QWidget* w, QEvent::Type type, int x, int y) {
    // Qt reports the buttons still down after the event, so a release of the left button carries
    // none.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QCoreApplication::postEvent(
        w, new QMouseEvent(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton, held, Qt::NoModifier));
}

TEST_F(DCTest, RubberBandFollowsTheMouseAndLeavesTheSurfaceAsItWas) {
    Canvas canvas;
    ASSERT_TRUE(canvas.Create(nullptr, ui::Rect(0, 0, 200, 150), 1));
    canvas.UpdateWindow();
    const QImage before = canvas.GetSurface().copy();
    QWidget* w = canvas.GetWidget();
    // Posted events wait in the queue until tracking runs its own event loop. Without the release
    // queued too, that loop would have no end to the drag.
    post(w, QEvent::MouseMove, 60, 40);
    post(w, QEvent::MouseMove, 30, 90);
    post(w, QEvent::MouseButtonRelease, 20, 100);
    ui::RectTracker tracker;
    ASSERT_TRUE(tracker.TrackRubberBand(&canvas, {100, 50}));
    // The drag ends left of and below its anchor (100, 50), so the corners must be put in order: x
    // runs from 20 to 100 and y from 50 to 100.
    EXPECT_EQ(tracker.m_rect, ui::Rect(20, 50, 100, 100));
    EXPECT_EQ(canvas.GetSurface(), before);
}

} // namespace

namespace {

TEST_F(DCTest, DottedPenGapsTakeTheBackgroundOnlyWhenOpaque) {
    for (int mode : {ui::OPAQUE, ui::TRANSPARENT}) {
        ui::MemoryDC dc({10, 3}, ui::RGB(0, 0, 0));
        dc.SetBkMode(mode);
        dc.SetBkColor(ui::RGB(255, 255, 255));
        dc.SelectObject(ui::Pen(ui::PS_DOT, 1, ui::RGB(255, 0, 0)));
        dc.MoveTo(0, 1);
        // The dotted pen alternates single pixels along the row: 0 and 2 are red and 1 is a gap,
        // white from the background colour when opaque and the image's black otherwise.
        dc.LineTo(10, 1);
        QImage img = dc.TakeImage();
        EXPECT_EQ(QColor(img.pixel(0, 1)), QColor(255, 0, 0));
        EXPECT_EQ(QColor(img.pixel(1, 1)), mode == ui::OPAQUE ? QColor(255, 255, 255) : QColor(0, 0, 0))
            << mode;
        EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(255, 0, 0));
    }
}

// Narrow fills (columns, an edge's sides) give the painter's pixels: within the clip, through a
// transform, on each 32-bit format, and nothing outside the image.
TEST_F(DCTest, NarrowFillsMatchThePaintersFill) {
    struct Case {
        const char* name;
        QRegion clip;
        QPoint shift;
    };
    const std::vector<Case> cases = {
        {"no clip", QRegion(), QPoint()},
        {"clip of two parts", QRegion(0, 0, 20, 8) + QRegion(5, 14, 10, 6), QPoint()},
        {"translated", QRegion(), QPoint(3, 2)},
    };
    // Each fill is given twice, by edges for the DC and by size for QPainter: edges 4, -3, 5, 30
    // mean width 1 and height 33. The first overshoots the image at top and bottom, the second
    // touches its right edge, and the third lies wholly outside the 20 columns.
    const struct {
        ui::Rect rect;
        QRect same;
        QColor color;
    } fills[] = {
        {ui::Rect(4, -3, 5, 30), QRect(4, -3, 1, 33), QColor(10, 20, 30)},
        {ui::Rect(18, 2, 20, 12), QRect(18, 2, 2, 10), QColor(200, 0, 0)},
        {ui::Rect(25, 0, 26, 5), QRect(25, 0, 1, 5), QColor(0, 200, 0)},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const Case& c : cases) {
            QImage ours(20, 20, format), theirs(20, 20, format);
            ours.fill(Qt::white);
            theirs.fill(Qt::white);
            {
                ui::DC dc(&ours);
                if (!c.clip.isEmpty())
                    dc.SetSystemClip(c.clip);
                // The shift moves the second fill from column 18 to 21, off the image, so an
                // offset must be applied before the bounds are tested.
                dc.GetPainter().translate(c.shift);
                for (const auto& fill : fills)
                    dc.FillSolidRect(fill.rect,
                                     ui::RGB(fill.color.red(), fill.color.green(), fill.color.blue()));
            }
            QPainter painter(&theirs);
            if (!c.clip.isEmpty())
                painter.setClipRegion(c.clip);
            painter.translate(c.shift);
            for (const auto& fill : fills)
                painter.fillRect(fill.same, fill.color);
            // Ends painting on theirs before the images are compared; the inner scope has already
            // done so for ours.
            painter.end();
            EXPECT_EQ(ours, theirs) << c.name << " format " << format;
        }
    }
}

} // namespace
