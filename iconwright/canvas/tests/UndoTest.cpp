/*
 * Performs edits through the mouse, the keyboard and commands, and checks that the view's history
 * can take them back and bring them again. The central test runs a table of edits, each on a fresh
 * copy of one drawing, and compares snapshots taken before the edit, after it, after undo and
 * after redo. Those comparisons look at object identity as well as contents, so an equal
 * replacement object does not pass. The other tests cover the selection after undo and redo, the
 * modified flag at the start of the history, the Escape key and the hints of the box tools. The
 * member pointers refer into the current symbol and have to be read again whenever the view gets
 * another one.
 */
#include "support/CanvasFixture.h"

#include <functional>
#include <string>

#include <ui/CmdUI.h>
#include <ui/Ids.h>
#include <ui/Message.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_canvas/SymbolSnapshot.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CTextInputDlg.h"
#include "sketchery/CTrackerEx.h"

namespace {

using namespace canvastest;
using namespace iconwright;

// Whether two moments of a symbol hold the same objects, one by one (identity, deleted flag, contents),
// and the same name, size and glue points.
testing::AssertionResult Same(const SymbolSnapshot& expected, const SymbolSnapshot& actual) {
    if (!(expected.fields == actual.fields)) {
        return testing::AssertionFailure() << "name, size or glue points differ";
    }
    // The sizes are compared before the loop, which uses one index for both lists.
    if (expected.objects.size() != actual.objects.size()) {
        return testing::AssertionFailure()
               << expected.objects.size() << " objects expected, " << actual.objects.size() << " found";
    }
    for (size_t i = 0; i < expected.objects.size(); ++i) {
        const SymbolSnapshot::Entry& want = expected.objects[i];
        const SymbolSnapshot::Entry& got = actual.objects[i];
        // The object pointers are compared first, so undo has to restore the very same object. The
        // contents come from the copies held by the snapshots, because the live object may have
        // changed since they were taken.
        if (want.object != got.object || want.deleted != got.deleted || !want.copy->IsSameAs(*got.copy)) {
            return testing::AssertionFailure() << "object " << i << " differs";
        }
    }
    return testing::AssertionSuccess();
}

// A symbol of three rectangles, a polygon, a text and a glue point.
class UndoTest : public CanvasTest {
protected:
    // The base class has to run first, since it provides the symbol the shapes go into. The flag
    // is cleared last so that it tells only of edits made by the test itself.
    void SetUp() override {
        CanvasTest::SetUp();
        a = Add(Shape(3, {{20, 120}, {60, 150}}));
        b = Add(Shape(3, {{100, 140}, {160, 190}}));
        c = Add(Shape(3, {{200, 170}, {220, 200}}));
        polygon = Add(Shape(8, {{250, 50}, {300, 50}, {275, 90}}));
        text = Add(new CDrawText(ui::Rect(300, 200, 380, 230), 0.0, "router"));
        symbol->AddGluePoint(ui::Point(50, 250));
        symbol->SetModified(false);
        Repaint();
    }
    ui::CommandState State(unsigned id) { return frame->QueryCommandState(id); }
    // A key event sent to the window reaches the view only if the view has the focus and the
    // window is active, hence the wait. A failed wait leaves this helper but does not end the
    // calling test by itself.
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = {}) {
        view->GetWidget()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window(), key, keys);
    }
    SymbolSnapshot Now() const { return SymbolSnapshot(*symbol); }

    // These pointers stand for the first five entries of the drawing list, in the order in which
    // SetUp adds them.
    CDrawObject* a = nullptr;
    CDrawObject* b = nullptr;
    CDrawObject* c = nullptr;
    CDrawObject* polygon = nullptr;
    CDrawObject* text = nullptr;
};

// Each kind of edit is one named step; undo brings back the symbol as before it, redo as after it.
TEST_F(UndoTest, EveryKindOfEditUndoesAndRedoesObjectByObject) {
    // Copied before any edit runs. Each case works on its own copy of this one, so a case can't
    // disturb the next.
    const CSymbol original(*symbol);
    // The rotate handle sits above the middle of the top edge of b: x is (100 + 160) / 2 = 130,
    // and y is the top, 140, less the reach.
    const ui::Point knob(130, 140 - CTrackerEx::kRotateReach);
    // The lambdas capture by reference and reach the shapes through the fixture, so they see the
    // pointers as reassigned in the loop below. The comma operator runs their parts from left to
    // right, which matters because selecting has to come before the command or drag.
    const struct {
        const char* step;
        std::function<void()> edit;
    } cases[] = {
        {"Move",
         [&] {
             Select({a}), Drag({40, 135}, {90, 185});
         }},
        {"Resize",
         [&] {
             // (59, 149) is one pixel inside the bottom right corner (60, 150) of a, so the press
             // takes the corner handle. The Move case presses at the centre instead.
             Select({a}), Drag({59, 149}, {80, 170});
         }},
        {"Rotate",
         [&] {
             // The rotate command needs exactly one selected object, and the handle can be dragged
             // only after the command has switched the mode.
             Select({b}), Run(ID_EDIT_ROTATE), Drag(knob, {200, 160});
         }},
        {"Drag Vertex",
         [&] {
             Select({polygon}), Drag({250, 50}, {240, 20});
         }},
        {"Duplicate",
         [&] {
             // This is the same drag as in the Move case. The Control key alone turns it into a
             // duplicate.
             Select({a}), Drag({40, 135}, {90, 185}, Qt::ControlModifier);
         }},
        {"Create Rectangle",
         [&] {
             Run(32820), Drag({300, 260}, {350, 290});
         }},
        {"Create Polygon",
         [&] {
             // Three left clicks set the vertices and the right click at the last one finishes the
             // polygon. All of it has to count as one step.
             Run(32825), Click({20, 20}), Click({80, 20}), Click({50, 70}), RightClick({50, 70});
         }},
        {"Delete",
         [&] {
             Select({a, b}), Key(Qt::Key_Delete);
         }},
        {"Cut", [&] { Select({a}), Run(ui::ID_EDIT_CUT); }},
        {"Paste",
         [&] {
             Select({a, b}), Run(ui::ID_EDIT_COPY), Run(ui::ID_EDIT_PASTE);
         }},
        {"Move", [&] { Select({a}), Key(Qt::Key_Right, Qt::ShiftModifier); }},
        {"Align",
         [&] {
             Select({a, b}), Run(ID_ALIGN_FIRST);
         }},
        {"Same Size",
         [&] {
             Select({a, b}), Run(ID_SAMESIZE_FIRST + 2);
         }},
        {"Space Evenly",
         [&] {
             Select({a, b, c}), Run(ID_SPACING_FIRST);
         }},
        {"Centre", [&] { Select({a}), Run(ID_CENTER_FIRST + 1); }},
        {"Bring to Front", [&] { Select({a}), Run(ID_ORDER_FIRST); }},
        {"Line Colour",
         [&] { Select({a}), ui::SendMessage(view, WM_COLOR_SELCHANGE, ui::RGB(1, 2, 3), IDC_LINE_COLOR); }},
        {"Fill Colour",
         [&] { Select({a}), ui::SendMessage(view, WM_COLOR_APPLY, ui::RGB(4, 5, 6), IDC_FILL_COLOR); }},
        {"Line Width", [&] { Select({a}), frame->lineThick = 6, Run(IDC_LINE_WIDTH, ui::CBN_SELENDOK); }},
        {"Line Style", [&] { Select({a}), frame->lineStyle = 2, Run(IDC_LINE_STYLE, ui::CBN_SELENDOK); }},
        {"Edit Text",
         [&] {
             prompter.AnswerDialog([](ui::Dialog& dialog) {
                 dialog.SetDlgItemText(CTextInputDlg::kTextBox, "core\nrouter");
                 dialog.ClickButton(ui::IDOK);
             });
             // The point lies inside the text box, and the answer queued above is taken when the
             // double click opens the dialog.
             DoubleClick({310, 210});
         }},
        {"Add Glue Point",
         [&] {
             Run(ID_TOOL_GLUEPOINT), Click({120, 260}, Qt::ControlModifier);
         }},
        {"Move Glue Point",
         [&] {
             Run(ID_TOOL_GLUEPOINT), Drag({50, 250}, {80, 270});
         }},
        {"Delete Glue Point",
         [&] {
             // The hover makes the glue point at (50, 250) the one under the cursor, which the
             // delete command then removes.
             Run(ID_TOOL_GLUEPOINT), Hover({50, 250}), Run(ID_DELETE_GLUEPOINT);
         }},
        {"Fit Canvas", [&] { Run(ID_BOUND_ADAPT); }},
        {"Symbol Properties", [&] { view->ApplySymbolProperties("core router", 500, 350); }},
    };
    for (const auto& kind : cases) {
        SCOPED_TRACE(kind.step);
        view->SetSymbol(new CSymbol(original)); // a fresh history on the same drawing
        // The pointers still refer to the previous symbol, so all of them are read again before
        // the edit uses them.
        symbol = view->GetSymbol();
        a = symbol->GetDrawList()[0].get(), b = symbol->GetDrawList()[1].get();
        c = symbol->GetDrawList()[2].get(), polygon = symbol->GetDrawList()[3].get();
        text = symbol->GetDrawList()[4].get();
        // An earlier case may have left another tool active, such as the glue point tool, and
        // selecting by mouse needs the select tool.
        ctrl().SetType(kEditSelect);
        Repaint();
        prompter.Clear();
        const SymbolSnapshot before = Now();
        kind.edit();
        const SymbolSnapshot after = Now();
        // An edit that did nothing would make the undo comparison pass without proving anything,
        // so the test stops here in that case.
        ASSERT_FALSE(Same(before, after)) << "the edit changed the symbol";
        // Edits of several objects, such as deleting a and b or pasting two copies, have to be
        // gathered into a single step.
        ASSERT_EQ(view->GetHistory().Count(), 1) << "one step";
        // The step's name goes between the verb and the shortcut, as in "Undo Move\tCtrl+Z(&U)".
        EXPECT_EQ(State(ui::ID_EDIT_UNDO).text, "Undo " + std::string(kind.step) + "\tCtrl+Z(&U)");
        EXPECT_TRUE(State(ui::ID_EDIT_UNDO).enabled);
        EXPECT_FALSE(State(ui::ID_EDIT_REDO).enabled);
        ASSERT_TRUE(Run(ui::ID_EDIT_UNDO));
        EXPECT_TRUE(Same(before, Now())) << "undone";
        EXPECT_EQ(State(ui::ID_EDIT_REDO).text, "Redo " + std::string(kind.step) + "\tCtrl+Y(&R)");
        ASSERT_TRUE(Run(ui::ID_EDIT_REDO));
        // Comparing with the snapshot taken right after the edit shows that redo restores the same
        // objects and does not perform the edit anew with others.
        EXPECT_TRUE(Same(after, Now())) << "redone";
        EXPECT_TRUE(NoResidue());
    }
}

TEST_F(UndoTest, UndoSelectsWhatTheStepTouchedAndAnEditThatChangesNothingIsNoStep) {
    Select({a});
    Click({40, 135}); // pressed and released on the selected object
    EXPECT_EQ(view->GetHistory().Count(), 0);
    EXPECT_FALSE(symbol->IsModified());
    Drag({40, 135}, {90, 185});
    // The selection is cleared before undo, and moved to b before redo, so that finding a selected
    // afterwards can only come from the history.
    ctrl().SelectClear();
    Run(ui::ID_EDIT_UNDO);
    EXPECT_EQ(ctrl().GetSelectObjectList(), std::vector<CDrawObject*>{a});
    EXPECT_EQ(ctrl().GetSubType(), kSelOne);
    Select({b});
    Run(ui::ID_EDIT_REDO);
    EXPECT_EQ(ctrl().GetSelectObjectList(), std::vector<CDrawObject*>{a});

    Run(32820);
    Drag({300, 260}, {350, 290});
    // The address is kept for comparison after redo. Undo takes the rectangle out of the list,
    // which goes back to the five objects of SetUp.
    CDrawObject* made = symbol->GetDrawList().back().get();
    Run(ui::ID_EDIT_UNDO);
    EXPECT_EQ(ctrl().GetSelectCount(), 0) << "the rectangle is gone, nothing else was touched";
    EXPECT_EQ(symbol->GetDrawList().size(), 5u);
    Run(ui::ID_EDIT_REDO);
    EXPECT_EQ(symbol->GetDrawList().back().get(), made) << "the same object comes back";
    EXPECT_EQ(ctrl().GetSelectObjectList(), std::vector<CDrawObject*>{made});
}

TEST_F(UndoTest, UndoingBackToTheStartClearsTheModifiedFlagAndAnotherEditSetsIt) {
    Select({a});
    // The left edge goes from 20 to 21 and then to 31, the right edge from 60 to 61 and then to
    // 71.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(a->GetNormalRect(1.0), ui::Rect(31, 120, 71, 150)) << "1 and then 10 pixels";
    EXPECT_EQ(view->GetHistory().Count(), 2) << "a step per press";
    EXPECT_TRUE(symbol->IsModified());
    Run(ui::ID_EDIT_UNDO);
    // One of the two steps is still applied, so the symbol still differs from its start. The
    // second undo reaches the start and clears the flag.
    EXPECT_TRUE(symbol->IsModified());
    Run(ui::ID_EDIT_UNDO);
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_FALSE(State(ui::ID_EDIT_UNDO).enabled);
    EXPECT_EQ(State(ui::ID_EDIT_UNDO).text, "Undo\tCtrl+Z(&U)");
    Run(ui::ID_EDIT_REDO);
    EXPECT_TRUE(symbol->IsModified());
    Run(ui::ID_EDIT_UNDO);
    // Redo followed by undo returns to the start of the history, as before, but the name box now
    // differs from the stored name. That alone has to keep the flag set, or the typed name could
    // be lost unnoticed.
    view->GetNameBox().SetWindowText("renamed");
    Run(ui::ID_EDIT_REDO);
    Run(ui::ID_EDIT_UNDO);
    EXPECT_TRUE(symbol->IsModified()) << "the name typed is not stored yet";
}

TEST_F(UndoTest, EscapeDropsTheShapeInProgressAndGoesBackToSelecting) {
    // This is the polygon tool. The two clicks leave a shape in progress that is not yet finished
    // by a right click.
    Run(32825);
    Click({20, 20});
    Click({80, 20});
    ASSERT_EQ(ctrl().m_bCreating, 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(ctrl().m_bCreating, 0);
    EXPECT_EQ(ctrl().GetType(), kEditSelect);
    EXPECT_TRUE(State(ID_TOOL_SELECT).checked);
    // The count is that of SetUp, so the unfinished polygon has left nothing in the list.
    EXPECT_EQ(symbol->GetDrawList().size(), 5u);
    EXPECT_TRUE(NoResidue());
}

TEST_F(UndoTest, AClickWithTheTextOrImageToolSaysThatABoxMustBeDragged) {
    for (const auto& [tool, hint] :
         {std::pair{32827u, "Text: drag a box"}, std::pair{32828u, "Image: drag a box"}}) {
        Run(tool);
        const QImage before = Surface();
        Click({100, 60});
        EXPECT_EQ(view->GetHint(), hint);
        // The compared area is 300 x 22 surface pixels starting at canvas point (0, 303). Device
        // turns that point into surface coordinates, which copying from the image needs.
        const ui::Point strip = Device(ui::Point(0, 303));
        EXPECT_NE(Surface().copy(strip.x, strip.y, 300, 22), before.copy(strip.x, strip.y, 300, 22))
            << "the strip shows it";
        Shot(tool == 32827u ? "canvas-text-hint" : "canvas-image-hint");
        // Press and release are sent apart here, so the hint can be checked while the button is
        // still down.
        Press({100, 60});
        EXPECT_EQ(view->GetHint(), "") << "the next press takes it away";
        Release({100, 60});
    }
    EXPECT_TRUE(prompter.Records().empty()) << "no dialog for a click";
}

} // namespace
