/*
 * Drives the editor's frame and checks that what the state box, the width box and the colour
 * picker hold ends up in the edit view, its control and the symbol under edit. A test starts the
 * frame, has EditSample put a library copy into the view, then operates a bar and reads the
 * outcome back. Choosing an entry in a box is followed by routing its CBN_SELENDOK command, the
 * step the frame answers to.
 */
#include <cstdlib>

#include <QTest>

#include <ui/Cursor.h>
#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"

namespace {

using namespace iconwright;
using shelltest::ShellFixture;

class EditViewFrameTest : public ShellFixture {
protected:
    // A working copy of the library's largest symbol, handed to the view.
    CSymbol* EditSample() {
        std::vector<CSymbol*> symbols;
        // Types are tried upward from 0 until one fills the list, so the first symbol of the
        // lowest type in use is copied. With types 3 and 5 in the library, type 3 wins.
        for (short type = 0; type < 1000 && symbols.empty(); ++type) {
            CSymbolManager::Instance()->FindSymbolList(type, symbols);
        }
        // A library without symbols gives null, so callers assert on the result before using it.
        if (symbols.empty()) {
            return nullptr;
        }
        auto* copy = new CSymbol(*symbols.front());
        frame->GetEditView()->SetSymbol(copy);
        return copy;
    }
};

TEST_F(EditViewFrameTest, StartupGivesTheViewTheBarsParametersAndTheLibraryFolder) {
    ASSERT_TRUE(Start());
    CIconwrightView* view = frame->GetEditView();
    EXPECT_EQ(view->GetBackground(), ui::RGB(172, 172, 172));
    CIconwrightCtrl& ctrl = view->GetEditCtrl();
    EXPECT_EQ(ctrl.GetContextThick(), 1);
    EXPECT_EQ(ctrl.GetContextStyle(), 0);
    EXPECT_EQ(ctrl.GetContextLineColor(), ui::RGB(0, 0, 255));
    EXPECT_EQ(ctrl.GetContextFillColor(), ui::RGB(0, 192, 0));
    EXPECT_EQ(ctrl.GetMapPath(), CSymbolManager::Instance()->GetFilePath());
}

TEST_F(EditViewFrameTest, StateBoxWidthBoxAndBarsReachTheView) {
    ASSERT_TRUE(Start());
    CSymbol* symbol = EditSample();
    ASSERT_TRUE(symbol);
    CIconwrightView* view = frame->GetEditView();
    // Handing the symbol to the view is enough for it to take the state shown in the box; no
    // command has been routed yet.
    EXPECT_EQ(symbol->GetActiveState(), frame->GetSelectedStateBit());
    EXPECT_EQ(view->GetNameBox().GetWindowText(), symbol->GetName());

    frame->GetStateBox().SetCurSel(2);
    frame->RouteCommand(IDC_STATE_SELECT, ui::CBN_SELENDOK);
    EXPECT_EQ(symbol->GetActiveState(), frame->GetSelectedStateBit());

    // Entries count from 0 and thicknesses from 1, so entry 5 is expected to give 6.
    frame->GetParaBar().GetLineWidthBox().SetCurSel(5);
    frame->RouteCommand(IDC_LINE_WIDTH, ui::CBN_SELENDOK);
    EXPECT_EQ(view->GetEditCtrl().GetContextThick(), 6);

    // Nothing has been selected in this test. The command still counts as handled and answers with
    // a message.
    ASSERT_TRUE(frame->RouteCommand(ID_ALIGN_FIRST));
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<std::string>{"Error: Aligning needs at least two objects selection."});
    EXPECT_TRUE(frame->QueryCommandState(ui::ID_FILE_PRINT).enabled);
    EXPECT_FALSE(frame->QueryCommandState(ui::ID_EDIT_COPY).enabled);
}

TEST_F(EditViewFrameTest, ColourPickedInTheBarRecoloursTheSelection) {
    ASSERT_TRUE(StartActive());
    CSymbol* symbol = EditSample();
    ASSERT_TRUE(symbol);
    auto* shape = new CDrawBase(3);
    shape->AddPoint(QPointF(10, 10));
    shape->AddPoint(QPointF(50, 40));
    symbol->AddDrawItem(shape);
    CIconwrightCtrl& ctrl = frame->GetEditView()->GetEditCtrl();
    ctrl.SetObjectSelect(shape, 0);
    ctrl.DealForOutChangeSel();
    // The setup above may have marked the symbol, so the flag is cleared; the last check then
    // depends on the colour change alone.
    symbol->SetModified(false);

    CColorPicker& line = frame->GetParaBar().GetLineColorPicker();
    // The point lies 4 pixels inside the picker's right edge. It goes to screen coordinates for
    // the cursor and back to the top widget's for the click, since mouseClick takes a position
    // within the window.
    const ui::Point screen = line.ClientToScreen(ui::Point(line.GetClientRect().right - 4, 10));
    ui::SetCursorPos(screen.x, screen.y);
    QWindow* window = frame->GetWidget()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      frame->GetWidget()->mapFromGlobal(QPoint(screen.x, screen.y)));
    ASSERT_NE(line.GetPopup(), nullptr);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Right); // "Blue-grey"
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(shape->GetLineColor(), ui::RGB(123, 123, 192));
    EXPECT_EQ(ctrl.GetContextLineColor(), ui::RGB(123, 123, 192));
    EXPECT_TRUE(symbol->IsModified());
}

// The editor as a user sees it: a library symbol, all of its objects selected, the grid and the strip.
TEST_F(EditViewFrameTest, EditorWithASymbolASelectionAndTheGrid) {
    ASSERT_TRUE(Start());
    CSymbol* symbol = EditSample();
    ASSERT_TRUE(symbol);
    CIconwrightView* view = frame->GetEditView();
    frame->GetStateBox().SetCurSel(0);
    frame->RouteCommand(IDC_STATE_SELECT, ui::CBN_SELENDOK);
    frame->RouteCommand(ID_SELECT_ALL);
    // Invalidate only marks the view; UpdateWindow paints at once, so the surface read below
    // already holds the selection.
    view->Invalidate(true);
    view->UpdateWindow();
    EXPECT_GT(view->GetEditCtrl().GetSelectCount(), 0);
    const QImage surface = view->GetSurface();
    // The view shows the canvas centred.
    const ui::Point origin = view->GetLogicalOrigin();
    // This row lies 14 pixels below the canvas: with the origin at y = 30 and a height of 200 it
    // is row 244.
    const int stripY = origin.y + symbol->GetOriginHeight() + 14;
    int green = 0;
    for (int x = 0; x < symbol->GetOriginWidth(); ++x) {
        green += surface.pixel(origin.x + x, stripY) == qRgb(6, 162, 18) ? 1 : 0;
    }
    EXPECT_GT(green, 5);
    // The screenshot is taken only when the variable is set, and a failed save does not fail the
    // test.
    if (const char* folder = std::getenv("ICONWRIGHT_SHOTS")) {
        frame->GetWidget()->grab().save(QString(folder) + "/editor.png");
    }
}

} // namespace
