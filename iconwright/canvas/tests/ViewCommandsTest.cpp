/*
 * Sends the view its commands, control messages and keys, and checks the results in the model, the
 * prompter's records, the frame and the painted surface. Most tests start from the same three
 * rectangles, select some of them, run a command and compare boxes, flags or texts with fixed
 * values. Values of the frame's controls are set on the frame before the command that announces
 * them, because the command carries just its id and notification. Clearing the modified flag after
 * setup, or again within a test, makes a later check speak for the step just run. Passing a null
 * symbol to the view covers the state in which no symbol is open.
 */
#include "support/CanvasFixture.h"

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include <ui/Cursor.h>
#include <ui/Ids.h>
#include <ui/VirtualKeys.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/CTextInputDlg.h"

namespace {

using namespace canvastest;
using namespace iconwright;

// Three rectangles of different places and sizes in state 0x0001 of a 400 x 300 symbol.
class ViewCommandsTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        AddShapes();
    }
    // Gives the view a fresh 400 x 300 symbol holding the three rectangles.
    void Fresh() {
        // A new symbol replaces the old one, so a, b and c would point at the previous objects
        // without AddShapes at the end. The edit type is set back as well, because a command may
        // have changed the tool.
        symbol = new CSymbol(101);
        symbol->SetOriginWidth(400);
        symbol->SetOriginHeight(300);
        view->SetSymbol(symbol);
        ctrl().SetType(kEditSelect);
        AddShapes();
    }
    void AddShapes() {
        // The boxes measure 40 x 30, 60 x 50 and 20 x 30. Their differing edges and heights make
        // an alignment or a change of size visible in the numbers.
        a = Add(Shape(3, {{20, 20}, {60, 50}}));
        b = Add(Shape(3, {{100, 40}, {160, 90}}));
        c = Add(Shape(3, {{200, 70}, {220, 100}}));
        symbol->SetModified(false);
    }
    // The normal rectangle leaves out the reach of the pen, so the values equal the points the
    // shapes were built from.
    static ui::Rect Box(const CDrawObject* object) { return object->GetNormalRect(1.0); }
    std::vector<std::string> MenuTexts() const {
        std::vector<std::string> texts;
        // Reads the latest record, so there must be at least one and it must be the menu in
        // question. Separators appear as empty strings.
        for (const auto& entry : prompter.Records().back().menu) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    CDrawObject* a = nullptr;
    CDrawObject* b = nullptr;
    CDrawObject* c = nullptr;
};

TEST_F(ViewCommandsTest, AuxiliaryAndToolCommandsWithoutASymbolOnlyWarn) {
    view->SetSymbol(nullptr);
    // The ids from delete to the last order command run without gaps and give 19 commands. The
    // tool ids below give 12, and each command has to be handled even though it is refused.
    for (unsigned id = ID_EDIT_DELETE; id <= ID_ORDER_FIRST + 3; ++id) {
        ASSERT_TRUE(Run(id)) << id;
    }
    for (unsigned id = ID_TOOL_SELECT; id <= ID_TOOL_LAST_SHAPE; ++id) {
        ASSERT_TRUE(Run(id)) << id;
    }
    const auto& records = prompter.Records();
    ASSERT_EQ(records.size(), 19u + 12u);
    for (size_t i = 0; i < records.size(); ++i) {
        // One record per command, in the order of the two loops, so index 19 is the first tool.
        // The two groups differ in the case of a letter in the text and in the caption.
        const bool tool = i >= 19;
        EXPECT_EQ(records[i].text,
                  tool ? "Error: no active symbol is editing" : "Error: no active symbol is Editing");
        EXPECT_EQ(records[i].caption, tool ? "warn" : "Warn");
        EXPECT_EQ(records[i].type, ui::MB_OK);
    }
    // A refused tool command must not switch the tool.
    EXPECT_EQ(ctrl().GetType(), kEditSelect);
}

// Each auxiliary command with a selection: the refusal or warning it shows and what the library did.
TEST_F(ViewCommandsTest, AuxiliaryCommandsFollowTheirSelectionRules) {
    // The standard flag tells whether a is set as the object the others are adjusted to. A null
    // message means that no prompt may appear, and done checks the outcome afterwards.
    struct Case {
        unsigned id;
        int selected; // the first n of a, b, c
        bool standard;
        const char* message;
        std::function<bool()> done;
    };
    const auto unchanged = [this] { return !symbol->IsModified() && Box(b) == ui::Rect(100, 40, 160, 90); };
    // The message about the standard object is a warning and not a refusal: b still moves to left
    // 20, the left edge of a, or takes its height of 30. Too small a selection does stop the
    // command. Centring a 30 high box in a 300 high symbol gives the top (300 - 30) / 2 = 135. The
    // order command with nothing selected does nothing and says nothing.
    const Case cases[] = {
        {ID_EDIT_DELETE, 0, false, "Error: please select the objects you need to delete", unchanged},
        {ID_EDIT_DELETE, 2, false, nullptr,
         [this] { return a->IsDeleted() && b->IsDeleted() && symbol->IsModified(); }},
        {ID_ALIGN_FIRST, 1, false, "Error: Aligning needs at least two objects selection.", unchanged},
        {ID_ALIGN_FIRST, 2, false, "Error: please click the standard selected object again before aligning.",
         [this] { return Box(b).left == 20 && symbol->IsModified(); }},
        {ID_ALIGN_FIRST + 2, 2, true, nullptr, [this] { return Box(b).top == 20; }},
        {ID_SAMESIZE_FIRST, 1, false, "Error: needs to select at least two objects.", unchanged},
        {ID_SAMESIZE_FIRST, 2, false,
         "Error: please click the standard selected object again before operation.",
         [this] { return Box(b).Height() == 30 && symbol->IsModified(); }},
        {ID_SPACING_FIRST, 2, true, "Error: needs to select at least three objects.", unchanged},
        {ID_SPACING_FIRST, 3, true, nullptr, [this] { return Box(b).top != 40 && symbol->IsModified(); }},
        {ID_CENTER_FIRST, 0, false, "Error: please do select before operating", unchanged},
        {ID_CENTER_FIRST, 1, false, nullptr, [this] { return Box(a).top == 135 && symbol->IsModified(); }},
        {ID_EDIT_ROTATE, 2, false, "Error: please just select one",
         [this] { return ctrl().GetSubType() == kSelSeveral; }},
        {ID_EDIT_ROTATE, 1, false, nullptr, [this] { return ctrl().GetSubType() == kSelRotate; }},
        {ID_ORDER_FIRST, 0, false, nullptr, unchanged},
        {ID_ORDER_FIRST, 1, false, nullptr,
         [this] { return symbol->GetDrawList().back().get() == a && symbol->IsModified(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.id << " with " << test.selected);
        Fresh();
        // The records pile up over the cases, so the number before the command is the base for the
        // comparison.
        const size_t before = prompter.Records().size();
        CDrawObject* all[] = {a, b, c};
        ctrl().SelectClear();
        for (int i = 0; i < test.selected; ++i) {
            ctrl().SetObjectSelect(all[i], 1);
        }
        // The objects were selected one by one from outside the mouse handling, so the controller
        // is told to bring its sub type in line. The standard object is set after that, which
        // leaves the choice to the table.
        ctrl().DealForOutChangeSel();
        ctrl().SetStdObject(test.standard ? a : nullptr);
        ASSERT_TRUE(Run(test.id));
        const auto& records = prompter.Records();
        if (test.message) {
            ASSERT_EQ(records.size(), before + 1);
            EXPECT_EQ(records.back().text, test.message);
            EXPECT_EQ(records.back().caption, "Warn");
        } else {
            EXPECT_EQ(records.size(), before);
        }
        // The check reads symbol, a, b and c through the fixture at this moment, so it sees the
        // objects made by Fresh for this case.
        EXPECT_TRUE(test.done());
    }
}

TEST_F(ViewCommandsTest, UpdateRulesFollowSelectionClipboardSymbolAndTool) {
    // Asks for a command's state without running the command.
    const auto state = [this](unsigned id) { return frame->QueryCommandState(id); };
    EXPECT_FALSE(state(ui::ID_EDIT_COPY).enabled);
    EXPECT_FALSE(state(ui::ID_EDIT_CUT).enabled);
    EXPECT_FALSE(state(ui::ID_EDIT_PASTE).enabled);
    // The cursor variant of paste stays enabled with an empty clipboard, unlike the plain one.
    EXPECT_TRUE(state(ID_EDIT_PASTE_HERE).enabled);
    EXPECT_TRUE(state(ui::ID_FILE_PRINT).enabled);
    EXPECT_TRUE(state(ID_TOOL_SELECT).checked);
    EXPECT_TRUE(state(ID_VIEW_GRID).checked);
    Select({a});
    Run(ui::ID_EDIT_COPY);
    EXPECT_TRUE(state(ui::ID_EDIT_CUT).enabled);
    EXPECT_TRUE(state(ui::ID_EDIT_PASTE).enabled);
    // Rotating is shown as a tool of its own, so the select tool loses its check mark although the
    // object stays selected.
    Run(ID_EDIT_ROTATE);
    EXPECT_TRUE(state(ID_EDIT_ROTATE).checked);
    EXPECT_FALSE(state(ID_TOOL_SELECT).checked);
    Run(ID_TOOL_FIRST_SHAPE + 4);
    // The sub type is the offset from the first shape command plus one, here 4 + 1 = 5.
    EXPECT_EQ(ctrl().GetSubType(), 5);
    EXPECT_TRUE(state(ID_TOOL_FIRST_SHAPE + 4).checked);
    EXPECT_FALSE(state(ID_TOOL_FIRST_SHAPE).checked);
    Run(ID_TOOL_GLUEPOINT);
    EXPECT_TRUE(state(ID_TOOL_GLUEPOINT).checked);
    Run(ID_VIEW_GRID);
    EXPECT_FALSE(state(ID_VIEW_GRID).checked);
    view->SetSymbol(nullptr);
    EXPECT_FALSE(state(ui::ID_FILE_PRINT).enabled);
    // Without a symbol printing is disabled, but the property command stays enabled and still
    // counts as handled.
    EXPECT_TRUE(state(ID_OBJECT_PROPERTY).enabled);
    EXPECT_TRUE(Run(ID_OBJECT_PROPERTY));
    // Without a symbol there is no history.
    EXPECT_FALSE(state(ui::ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(state(ui::ID_EDIT_REDO).enabled);
}

TEST_F(ViewCommandsTest, PasteTwicePutsBothSetsTenOffTheOriginalsAndSelectsOnlyTheLastCopies) {
    Select({a, b});
    Run(ui::ID_EDIT_COPY);
    Run(ui::ID_EDIT_PASTE);
    Run(ui::ID_EDIT_PASTE);
    const CDrawList& list = symbol->GetDrawList();
    // Three originals and two pastes of two objects make seven: entries 3 and 4 come from the
    // first paste, 5 and 6 from the second.
    ASSERT_EQ(list.size(), 7u);
    // Both sets lie 10 pixels right of and below the originals, so a at (20, 20) gives (30, 30)
    // twice. The second paste is not moved on from the first.
    for (size_t i : {3u, 5u}) {
        EXPECT_EQ(Box(list[i].get()), ui::Rect(30, 30, 70, 60));
        EXPECT_EQ(Box(list[i + 1].get()), ui::Rect(110, 50, 170, 100));
    }
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{list[5].get(), list[6].get()}));
    EXPECT_FALSE(list[3]->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(symbol->IsModified());
}

TEST_F(ViewCommandsTest, PasteHerePutsTheGroupsTopLeftAtTheCursorAndCutRemovesTheOriginals) {
    Select({b, c});
    Run(ui::ID_EDIT_CUT);
    // Cut marks the objects as deleted and leaves them in the list, which is why the count after
    // pasting two copies is five.
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_TRUE(c->IsDeleted());
    // Cutting has set the flag, so it is cleared to let the last check speak for the paste.
    symbol->SetModified(false);
    // The command takes the position from the system cursor, so the canvas point goes through view
    // coordinates to screen coordinates.
    const ui::Point screen = view->ClientToScreen(Device(ui::Point(100, 50)));
    ui::SetCursorPos(screen.x, screen.y);
    Run(ID_EDIT_PASTE_HERE);
    const CDrawList& list = symbol->GetDrawList();
    ASSERT_EQ(list.size(), 5u);
    // The real rectangles (with the pen's reach) of the copies: b's corner is the group's corner.
    EXPECT_EQ(list[3]->GetRealRect(1.0).TopLeft(), ui::Point(100, 50));
    // The copies keep their distance from each other: from b to c it is (200 - 100, 70 - 40) =
    // (100, 30).
    EXPECT_EQ(Box(list[4].get()).TopLeft() - Box(list[3].get()).TopLeft(), ui::Point(100, 30));
    EXPECT_EQ(ctrl().GetSelectCount(), 2);
    EXPECT_TRUE(symbol->IsModified());
}

TEST_F(ViewCommandsTest, CaptionKeepsTheTitleAndOneCoordinatePair) {
    // The last move is to (10 + 29, 20 + 29) = (39, 49). Thirty moves would show any text that is
    // appended to the caption instead of replaced.
    for (int i = 0; i < 30; ++i) {
        Move(ui::Point(10 + i, 20 + i));
    }
    EXPECT_EQ(frame->GetWindowText(), "Iconwrightor (39,49) 100%");
    view->SetSymbol(nullptr);
    Move(ui::Point(5, 6));
    EXPECT_EQ(frame->GetWindowText(), "Iconwrightor (5,6) 100%");
}

TEST_F(ViewCommandsTest, RefreshAndStateChangeRepaintOnly405SquareAndF5RepaintsAll) {
    // The canvas is made wider than 405 pixels so that one probe, x = 310, lies inside the
    // repainted square and another, x = 510, outside it.
    symbol->SetOriginWidth(600);
    Repaint();
    // Setting the background this way does not repaint, so a probe shows the new colour only where
    // the following command has painted.
    const auto changeUnseen = [this](ui::COLORREF color) { view->SetBackground(color); };
    changeUnseen(ui::RGB(1, 2, 3));
    Run(ID_VIEW_REFRESH);
    QImage shown = Surface();
    EXPECT_EQ(Pixel(shown, 310, 155), ui::RGB(1, 2, 3));
    // Outside the square the earlier grey has to remain. The same holds after the state change
    // below.
    EXPECT_EQ(Pixel(shown, 510, 155), ui::RGB(192, 192, 192));

    changeUnseen(ui::RGB(4, 5, 6));
    frame->stateBit = 0x0002;
    Run(IDC_STATE_SELECT, ui::CBN_SELENDOK);
    shown = Surface();
    EXPECT_EQ(symbol->GetActiveState(), 0x0002);
    EXPECT_EQ(Pixel(shown, 310, 155), ui::RGB(4, 5, 6));
    EXPECT_EQ(Pixel(shown, 510, 155), ui::RGB(192, 192, 192));

    // The key goes to the window, so the view needs the focus and the window must be active before
    // F5 can arrive.
    view->GetWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_F5);
    EXPECT_EQ(Pixel(Surface(), 510, 155), ui::RGB(4, 5, 6));
}

TEST_F(ViewCommandsTest, StateChangeClearsTheSelection) {
    Select({a, b});
    // The new state is put on the frame first, since the notification does not carry it.
    frame->stateBit = 0x0004;
    Run(IDC_STATE_SELECT, ui::CBN_SELENDOK);
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(ctrl().GetSubType(), kSelNone);
}

TEST_F(ViewCommandsTest, KeysMoveDeleteClearAndSelect) {
    view->GetWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    Select({a});
    QTest::keyClick(window(), Qt::Key_Right);
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    // One step right and two steps down move the box from (20, 20, 60, 50) to (21, 22, 61, 52).
    EXPECT_EQ(Box(a), ui::Rect(21, 22, 61, 52));
    EXPECT_TRUE(symbol->IsModified());
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ctrl().GetSelectCount(), 3);
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    Select({a});
    // Ctrl+R inverts the selection: a was selected, so b and c are afterwards.
    QTest::keyClick(window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{b, c}));
    // A Control flag left set after the shortcut would act on the mouse clicks that follow.
    EXPECT_EQ(ctrl().m_bCtrlDown, 0) << "released with the key";
    QTest::keyClick(window(), Qt::Key_Delete);
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_TRUE(c->IsDeleted());
    EXPECT_FALSE(a->IsDeleted());
}

TEST_F(ViewCommandsTest, ContextMenusFollowEditTypeAndSelection) {
    auto* text = new CDrawText(ui::Rect(250, 150, 330, 180), 0, "router");
    Add(text);
    // (380, 280) lies clear of all shapes. The click there opens the menu without changing the
    // selection, so the menus below depend on the selection alone.
    RightClick(ui::Point(380, 280));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Paste", "Paste here", "", "Refresh"}));
    Select({text});
    RightClick(ui::Point(380, 280));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Copy", "Cut", "Delete", "", "Property", "Refresh", "",
                                                     "Text & Font"}));
    // The text entry needs a single selected text. With a rectangle in the selection as well it is
    // missing.
    Select({a, text});
    RightClick(ui::Point(380, 280));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Copy", "Cut", "Delete", "", "Property", "Refresh"}));

    // The count is taken first because a right click away from any glue point must not add a
    // record.
    const size_t menus = prompter.Records().size();
    Run(ID_TOOL_GLUEPOINT);
    RightClick(ui::Point(380, 280));
    EXPECT_EQ(prompter.Records().size(), menus) << "no glue point under the cursor";
    symbol->AddGluePoint(ui::Point(300, 250));
    Repaint();
    // The hover sets which glue point is under the cursor, and the repaint comes first so that the
    // new point is already on the canvas.
    Hover(ui::Point(300, 250));
    // The menu answer picks the delete entry, so the right click both records the menu and removes
    // the point.
    prompter.AnswerMenu(ID_DELETE_GLUEPOINT);
    RightClick(ui::Point(300, 250));
    EXPECT_EQ(MenuTexts(), std::vector<std::string>{"Delete GluePoint"});
    EXPECT_EQ(symbol->GetGluePointNumber(), 0);
    EXPECT_TRUE(symbol->IsModified());
}

TEST_F(ViewCommandsTest, TextAndFontOpensTheTextDialogOfTheSelectedText) {
    auto* text = new CDrawText(ui::Rect(250, 150, 330, 180), 0, "router");
    Add(text);
    Run(ID_TEXT_FONT);
    EXPECT_TRUE(prompter.Records().empty()) << "nothing selected";
    Select({text});
    // The answer is queued after the run without a selection, which must not open a dialog.
    prompter.AnswerDialog([](ui::Dialog& dialog) {
        dialog.SetDlgItemText(CTextInputDlg::kTextBox, "switch");
        dialog.ClickButton(ui::IDOK);
    });
    Run(ID_TEXT_FONT);
    EXPECT_EQ(text->GetText(), "switch");
    EXPECT_TRUE(symbol->IsModified());
}

TEST_F(ViewCommandsTest, ColourWidthAndStyleReachContextAndSelection) {
    Select({a});
    // Colours arrive as messages that carry the colour and the id of the control. Both the change
    // and the apply message reach the selection. Width and style come as combo box notifications,
    // and their values are read from the frame.
    ui::SendMessage(view, WM_COLOR_SELCHANGE, ui::RGB(200, 0, 0), IDC_LINE_COLOR);
    ui::SendMessage(view, WM_COLOR_APPLY, ui::RGB(0, 0, 200), IDC_FILL_COLOR);
    frame->lineThick = 4;
    Run(IDC_LINE_WIDTH, ui::CBN_SELENDOK);
    frame->lineStyle = 2;
    Run(IDC_LINE_STYLE, ui::CBN_SELENDOK);
    auto* shape = static_cast<CDrawBase*>(a);
    EXPECT_EQ(shape->GetLineColor(), ui::RGB(200, 0, 0));
    EXPECT_EQ(shape->GetFillColor(), ui::RGB(0, 0, 200));
    EXPECT_EQ(shape->GetLineThick(), 4);
    EXPECT_EQ(shape->GetLineStyle(), 2);
    // b is not selected and keeps its width of 1.
    EXPECT_EQ(static_cast<CDrawBase*>(b)->GetLineThick(), 1);
    EXPECT_TRUE(symbol->IsModified());

    // The next new object is drawn with the same parameters.
    Run(ID_TOOL_FIRST_SHAPE + 2);
    Drag(ui::Point(250, 200), ui::Point(300, 250));
    ASSERT_EQ(symbol->GetDrawList().size(), 4u);
    auto* made = static_cast<CDrawBase*>(symbol->GetDrawList().back().get());
    EXPECT_EQ(made->GetLineColor(), ui::RGB(200, 0, 0));
    EXPECT_EQ(made->GetFillColor(), ui::RGB(0, 0, 200));
    EXPECT_EQ(made->GetLineThick(), 4);
    EXPECT_EQ(made->GetLineStyle(), 2);
}

TEST_F(ViewCommandsTest, ParametersWithoutASelectionLeaveTheSymbolUnmodifiedAndBackgroundRepaints) {
    // With nothing selected the values go to the drawing context alone, for objects made later.
    // That is no edit of the symbol.
    frame->lineThick = 3;
    Run(IDC_LINE_WIDTH, ui::CBN_SELENDOK);
    ui::SendMessage(view, WM_COLOR_SELCHANGE, ui::RGB(9, 9, 9), IDC_LINE_COLOR);
    EXPECT_EQ(ctrl().GetContextThick(), 3);
    EXPECT_EQ(ctrl().GetContextLineColor(), ui::RGB(9, 9, 9));
    EXPECT_FALSE(symbol->IsModified());
    // The background colour shows at once, here at (390, 10), which no shape covers, and it does
    // not mark the symbol as modified.
    ui::SendMessage(view, WM_COLOR_SELCHANGE, ui::RGB(7, 8, 9), IDC_BACK_COLOR);
    EXPECT_EQ(Pixel(Surface(), 390, 10), ui::RGB(7, 8, 9));
    EXPECT_FALSE(symbol->IsModified());
}

TEST_F(ViewCommandsTest, NameBoxSitsInTheCaptionStripAndOnlyTypingMarksTheSymbol) {
    auto* named = new CSymbol(101);
    named->SetName("core router");
    named->SetOriginWidth(300);
    named->SetOriginHeight(200);
    view->SetSymbol(named);
    const ui::Edit& box = view->GetNameBox();
    ASSERT_TRUE(box.IsWindow());
    EXPECT_EQ(box.GetWindowText(), "core router");
    ui::Rect place = box.GetRect();
    // The box is placed in view coordinates, so subtracting the logical origin gives canvas
    // pixels. For the 300 x 200 symbol it starts 5 pixels below the bottom edge and ends 5 pixels
    // before the right edge.
    place.OffsetRect(-view->GetLogicalOrigin().x, -view->GetLogicalOrigin().y);
    EXPECT_EQ(place, ui::Rect(185, 205, 295, 220)) << "in canvas pixels";
    // Filling the box from the symbol's name is no edit. Only the key typed below sets the flag.
    EXPECT_FALSE(named->IsModified());
    box.GetEdit()->setFocus();
    QTest::keyClicks(box.GetEdit(), "s");
    EXPECT_TRUE(named->IsModified());
    EXPECT_EQ(named->GetName(), "core router") << "the frame takes the name when it saves";
    view->SetSymbol(nullptr);
    // The box goes away with the symbol, so its window must be gone once the view holds none.
    EXPECT_FALSE(view->GetNameBox().IsWindow());
}

TEST_F(ViewCommandsTest, CaptionStripShowsGreenTextBelowTheSymbol) {
    const QImage shown = Repaint();
    int green = 0;
    // The strip covers rows 303 to 324, just below the 300 high symbol. Pixels of the exact
    // caption colour are counted, so the test needs no particular glyph positions.
    for (int y = 303; y < 325; ++y) {
        for (int x = 0; x < 402; ++x) {
            green += Pixel(shown, x, y) == CIconwrightView::kCaptionColor ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_NE(Pixel(shown, 1, 304), CIconwrightView::kOutsideColor) << "the strip is a raised button";
    Shot("caption-strip");
}

TEST_F(ViewCommandsTest, InitialUpdateTakesTheFramesParametersAndTheLibraryFolder) {
    // The path is set before the initial update, which hands it to the controller. The manager is
    // a shared instance, so it is released at the end to keep this path out of other tests.
    CSymbolManager::Instance()->SetFilePath("/tmp/library/");
    view->OnInitialUpdate();
    EXPECT_EQ(frame->applied, 1);
    EXPECT_EQ(ctrl().GetMapPath(), "/tmp/library/");
    CSymbolManager::Release();
}

TEST_F(ViewCommandsTest, BoundAdaptFitsTheCanvasToTheDrawing) {
    Run(ID_BOUND_ADAPT);
    // a has the smallest left and top of the three, so its corner, pen included, becomes the
    // origin. c reaches furthest right, and its right edge gives the new canvas width.
    EXPECT_EQ(a->GetRealRect(1.0).TopLeft(), ui::Point(0, 0));
    EXPECT_EQ(view->GetCanvasSize().cx, c->GetRealRect(1.0).right);
    EXPECT_TRUE(symbol->IsModified());
}

} // namespace
