#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <ui/FrameWnd.h>
#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_canvas/EditFrame.h"
#include "iconwright_resources/IconwrightResources.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"

namespace canvastest {

// A frame with what the view asks of the main frame: the state box's choice, the drawing parameters
// and the clipboard list.
class TestFrame : public ui::FrameWnd, public EditFrame {
public:
    int GetSelectedStateBit() const override { return stateBit; }
    short QueryLineThick() const override { return lineThick; }
    short QueryLineStyle() const override { return lineStyle; }
    void ApplyDrawParameters() override { ++applied; }
    std::vector<std::unique_ptr<CDrawObject>>& GetClipboardObjects() override { return clipboard; }

    int stateBit = 0x0001;
    short lineThick = 1;
    short lineStyle = 0;
    int applied = 0;
    std::vector<std::unique_ptr<CDrawObject>> clipboard;
};

// A shape of kind nType through the given points.
inline CDrawBase* Shape(short nType, std::initializer_list<ui::Point> points) {
    auto* shape = new CDrawBase(nType);
    for (const ui::Point& p : points) {
        shape->AddPoint(QPointF(p.x, p.y));
    }
    return shape;
}

// The real view in a shown frame, a 400 x 300 symbol in it, and the mouse driven through the window.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
        frame = new TestFrame();
        ASSERT_TRUE(frame->CreateFrame("Iconwrightor", ui::Rect(0, 0, 700, 560)));
        view = new CIconwrightView();
        ASSERT_TRUE(view->CreateView(frame));
        frame->ShowWindow(ui::SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        symbol = new CSymbol(101);
        symbol->SetOriginWidth(400);
        symbol->SetOriginHeight(300);
        view->SetSymbol(symbol);
        ctrl().SetType(kEditSelect);
        Repaint();
    }
    void TearDown() override {
        frame->DestroyWindow();
        ui::PumpMessages();
    }

    CIconwrightCtrl& ctrl() { return view->GetEditCtrl(); }
    // Selects exactly `objects`, as a click would, and tells the view.
    void Select(std::initializer_list<CDrawObject*> objects) {
        ctrl().SelectClear();
        for (CDrawObject* object : objects) {
            ctrl().SetObjectSelect(object, 1);
        }
        ctrl().DealForOutChangeSel();
    }
    // Routes the command `id` (with a control's notification `code`) through the frame.
    bool Run(unsigned id, unsigned code = 0) { return frame->RouteCommand(id, code); }
    QWindow* window() const { return frame->GetWidget()->window()->windowHandle(); }
    // The view pixel over the middle of canvas pixel p, at the view's zoom and scroll position.
    ui::Point Device(ui::Point p) const {
        const double scale = view->GetLogicalScale();
        const ui::Point origin = view->GetLogicalOrigin();
        return ui::Point(static_cast<int>(std::floor(origin.x + (p.x + 0.5) * scale)),
                         static_cast<int>(std::floor(origin.y + (p.y + 0.5) * scale)));
    }
    // The window point over the middle of canvas pixel p.
    QPoint At(ui::Point p) const {
        const ui::Point device = Device(p);
        return view->GetWidget()->mapTo(frame->GetWidget()->window(), QPoint(device.x, device.y));
    }
    CDrawObject* Add(CDrawObject* object) {
        symbol->AddDrawItem(object);
        Repaint();
        return object;
    }

    void Press(ui::Point p, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(window(), Qt::LeftButton, keys, At(p));
    }
    void Release(ui::Point p, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(window(), Qt::LeftButton, keys, At(p));
    }
    void Move(ui::Point p) { QTest::mouseMove(window(), At(p)); }
    // Moves onto p from next door: a move to where the mouse already is reaches nobody.
    void Hover(ui::Point p) {
        Move(ui::Point(p.x + 1, p.y + 1));
        Move(p);
    }
    void Click(ui::Point p, Qt::KeyboardModifiers keys = {}) {
        Hover(p);
        Press(p, keys);
        Release(p, keys);
    }
    void RightClick(ui::Point p) {
        Hover(p);
        QTest::mouseClick(window(), Qt::RightButton, {}, At(p));
    }
    void DoubleClick(ui::Point p) {
        Hover(p);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, At(p));
    }
    // A press at from, moves along the way in steps, and a release at to.
    void Drag(ui::Point from, ui::Point to, Qt::KeyboardModifiers keys = {}) {
        Hover(from);
        Press(from, keys);
        for (int step = 1; step <= 4; ++step) {
            Move(ui::Point(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4));
        }
        Release(to, keys);
    }
    // A rubber band from from to to: the band follows the mouse in a loop of its own, so its moves and
    // release are queued before the press.
    void Band(ui::Point from, ui::Point to) {
        Hover(from);
        QTimer::singleShot(0, [this, from, to] {
            Move(ui::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
            Move(to);
            Release(to);
        });
        Press(from);
    }

    // The surface once every pending repaint is done.
    QImage Surface() {
        view->UpdateWindow();
        return view->GetSurface().copy();
    }
    // The surface painted afresh from the model.
    QImage Repaint() {
        view->Invalidate(true);
        view->UpdateWindow();
        return view->GetSurface().copy();
    }
    // Whether the surface as the edit left it equals the surface painted afresh: no feedback left over.
    bool NoResidue() {
        const QImage shown = Surface();
        return shown == Repaint();
    }
    // The colour of the surface image at canvas pixel (x, y).
    ui::COLORREF Pixel(const QImage& image, int x, int y) const {
        const ui::Point device = Device(ui::Point(x, y));
        const QRgb p = image.pixel(device.x, device.y);
        return ui::RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // Saves a screenshot of the frame when ICONWRIGHT_SHOTS names a folder.
    void Shot(const char* name) {
        if (const char* folder = std::getenv("ICONWRIGHT_SHOTS")) {
            frame->GetWidget()->grab().save(QString(folder) + "/" + name + ".png");
        }
    }

    ui::ScriptedPrompter prompter;
    TestFrame* frame = nullptr;
    CIconwrightView* view = nullptr;
    CSymbol* symbol = nullptr;
};

} // namespace canvastest
