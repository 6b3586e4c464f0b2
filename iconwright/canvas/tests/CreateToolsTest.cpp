/*
 * Draws with the create tools of the canvas control and checks the objects that result. Tool picks
 * a kind, simulated mouse input draws it, and Made checks that exactly one object exists, with the
 * drawing context and state set in SetUp, selected and free of leftover feedback. Kinds 10 and 11
 * also ask the user, so their answers are scripted before the drag. A test that draws repeatedly
 * calls Empty between rounds, as Made accepts just one object.
 */
#include "support/CanvasFixture.h"

#include <QTemporaryDir>

#include <ui/Dialog.h>

#include "sketchery/CDrawImage.h"
#include "sketchery/CTextInputDlg.h"

namespace {

using canvastest::CanvasTest;

// Line and fill colours differ, so that mixing them up would fail in Made.
constexpr ui::COLORREF kRed = ui::RGB(200, 0, 0);
constexpr ui::COLORREF kBlue = ui::RGB(0, 0, 200);
constexpr int kState = 0x0004;

class CreateToolsTest : public CanvasTest {
protected:
    void SetUp() override {
        // The base fixture makes the symbol and the control, so it has to run before they are
        // used.
        CanvasTest::SetUp();
        symbol->SetActiveState(kState);
        // Line thickness, line style, line colour and fill colour, in the order that Made reads
        // them back.
        ctrl().ModifyContext(3, 2, kRed, kBlue);
    }
    // Drops every object (the control lets go of them first).
    void Empty() {
        // The selection and the hit object are plain pointers into the draw list, and clearing the
        // list destroys what they point at.
        ctrl().SelectClear();
        ctrl().m_pHitObject = nullptr;
        symbol->GetDrawList().clear();
    }
    void Tool(int nKind) {
        // The mode goes first, because the subtype is a tool number in create mode but a selection
        // state in select mode.
        ctrl().SetType(kEditCreate);
        ctrl().SetSubType(nKind);
    }
    // The one object made, checked for the drawing context, the state, the selection and the flag.
    CDrawBase* Made(short nType) {
        EXPECT_EQ(symbol->GetDrawList().size(), 1u);
        // An EXPECT does not leave the function, so this return keeps the index below within the
        // list. Callers must check for null.
        if (symbol->GetDrawList().size() != 1) {
            return nullptr;
        }
        auto* made = dynamic_cast<CDrawBase*>(symbol->GetDrawList()[0].get());
        EXPECT_EQ(made->GetType(), nType);
        EXPECT_EQ(made->GetState(), kState);
        EXPECT_EQ(made->GetLineColor(), kRed);
        EXPECT_EQ(made->GetFillColor(), kBlue);
        EXPECT_EQ(made->GetLineThick(), 3);
        EXPECT_EQ(made->GetLineStyle(), 2);
        EXPECT_EQ(ctrl().GetSelectObjectList(), (std::vector<CDrawObject*>{made}));
        EXPECT_TRUE(symbol->IsModified());
        EXPECT_EQ(ctrl().GetType(), kEditCreate) << "the tool stays";
        EXPECT_TRUE(NoResidue()) << "no feedback is left";
        return made;
    }
};

TEST_F(CreateToolsTest, BoxToolsMakeTheirShapeByDraggingWithFeedback) {
    for (short kind : {1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(kind);
        Empty();
        // Made expects the flag to be set, so each round starts with it cleared.
        symbol->SetModified(false);
        Tool(kind);
        // Repainted after Empty, so the picture compared with holds no shape of the round before.
        const QImage before = Repaint();
        Hover(ui::Point(50, 60));
        Press(ui::Point(50, 60));
        Move(ui::Point(100, 90));
        Move(ui::Point(150, 120));
        EXPECT_NE(Surface(), before) << "the shape shows while it is dragged";
        if (kind == 6) {
            Shot("canvas-create-feedback");
        }
        Release(ui::Point(150, 120));
        CDrawBase* made = Made(kind);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetNormalRect(1.0, false), ui::Rect(50, 60, 150, 120));
    }
}

// Ten gestures are made, a click and a level drag for each of five kinds, and just the level drag
// of kind 1 leaves an object.
TEST_F(CreateToolsTest, AClickOrAFlatBoxMakesNothing) {
    for (short kind : {1, 3, 5, 10, 11}) {
        Tool(kind);
        Click(ui::Point(80, 80));
        Drag(ui::Point(80, 80), ui::Point(160, 80));
    }
    // A line may be level.
    EXPECT_EQ(symbol->GetDrawList().size(), 1u);
    // The text and picture tools must drop an empty box before they open their dialogs.
    EXPECT_EQ(prompter.Records().size(), 0u);
    EXPECT_FALSE(symbol->GetDrawList().empty() || symbol->GetDrawList()[0]->GetType() != 1);
}

TEST_F(CreateToolsTest, VertexToolsTakeOneVertexPerClickAndEndOnRightButtonOrDoubleClick) {
    // Kind 2 is ended both ways, kind 8 by the right button and kind 9 by a double click.
    const struct {
        short kind;
        bool doubleClick;
    } cases[] = {{2, false}, {2, true}, {8, false}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Empty();
        Tool(c.kind);
        Click(ui::Point(40, 40));
        EXPECT_TRUE(ctrl().m_bCreating);
        Click(ui::Point(140, 50));
        const QImage before = Surface();
        Hover(ui::Point(120, 160));
        EXPECT_NE(Surface(), before) << "the rubber line follows the mouse";
        if (c.doubleClick) {
            // The double click sets the third vertex and ends the shape. The count of three below
            // shows that its second press adds no duplicate.
            DoubleClick(ui::Point(120, 160));
        } else {
            Click(ui::Point(120, 160));
            // This click just ends the shape; its own position does not become a vertex.
            RightClick(ui::Point(300, 250));
        }
        EXPECT_FALSE(ctrl().m_bCreating);
        CDrawBase* made = Made(c.kind);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->GetPointNumber(), 3);
        EXPECT_EQ(made->GetPoint(0), ui::Point(40, 40));
        EXPECT_EQ(made->GetPoint(1), ui::Point(140, 50));
        EXPECT_EQ(made->GetPoint(2), ui::Point(120, 160));
    }
}

TEST_F(CreateToolsTest, TooFewVerticesMakeNothing) {
    // One vertex is too few for kind 2, and two are too few for kind 8.
    Tool(2);
    Click(ui::Point(40, 40));
    RightClick(ui::Point(300, 250));
    Tool(8);
    Click(ui::Point(40, 40));
    Click(ui::Point(140, 40));
    RightClick(ui::Point(300, 250));
    EXPECT_TRUE(symbol->GetDrawList().empty());
    EXPECT_FALSE(ctrl().m_bCreating);
    EXPECT_TRUE(NoResidue());
}

TEST_F(CreateToolsTest, TextToolAsksForTheTextAndFont) {
    ui::LogFont serif;
    serif.lfFaceName = "DejaVu Serif";
    serif.lfHeight = -20;
    // Queued before the drag, since the font button is pressed inside the text dialog that the
    // drag opens.
    prompter.AnswerFont(serif);
    prompter.AnswerDialog([](ui::Dialog& dialog) {
        dialog.SetDlgItemText(CTextInputDlg::kTextBox, "Hi\nthere");
        dialog.ClickButton(CTextInputDlg::kFontButton);
        dialog.ClickButton(ui::IDOK);
    });
    Tool(10);
    Drag(ui::Point(30, 30), ui::Point(200, 100));
    auto* text = dynamic_cast<CDrawText*>(Made(10));
    ASSERT_TRUE(text);
    // The line break from the text box is stored as a carriage return and a line feed.
    EXPECT_EQ(text->GetText(), "Hi\r\nthere");
    EXPECT_EQ(text->GetTextFont().lfFaceName, "DejaVu Serif");
    EXPECT_EQ(text->GetTextFont().lfHeight, -20);
    const ui::Rect box = text->GetNormalRect(1.0);
    // The top left corner is that of the drag, while the height is checked against the text: one
    // line of 20 pixels could not exceed 30.
    EXPECT_EQ(box.TopLeft(), ui::Point(30, 30));
    EXPECT_GT(box.Height(), 30) << "two lines of 20 pixels";
    Shot("canvas-text-created");
}

TEST_F(CreateToolsTest, TextToolCancelledMakesNothing) {
    Tool(10);
    Drag(ui::Point(30, 30), ui::Point(200, 100)); // the scripted dialog is cancelled
    // The dialog was shown once, so it was the cancel and not the drag that left the list empty.
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].dialogId, CTextInputDlg::kTemplateId);
    EXPECT_TRUE(symbol->GetDrawList().empty());
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_TRUE(NoResidue());
}

TEST_F(CreateToolsTest, ImageToolEmbedsAPictureAndRefusesOtherFiles) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("lamp.png");
    QImage lamp(8, 8, QImage::Format_RGB32);
    lamp.fill(Qt::red);
    ASSERT_TRUE(lamp.save(picture));
    // The name ends in .png but the content is plain text, so the refusal must come from reading
    // the file.
    const QString notes = folder.filePath("notes.png");
    {
        // The block closes the file, so its bytes are on disk before the tool reads it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    Tool(11);
    prompter.AnswerFile(notes.toStdString());
    Drag(ui::Point(30, 30), ui::Point(90, 70));
    EXPECT_TRUE(symbol->GetDrawList().empty());
    ASSERT_EQ(prompter.MessageTexts().size(), 1u);
    EXPECT_NE(prompter.MessageTexts()[0].find("not a PNG, JPEG or BMP"), std::string::npos);

    prompter.AnswerFile(picture.toStdString());
    Drag(ui::Point(30, 30), ui::Point(90, 70));
    auto* image = dynamic_cast<CDrawImage*>(Made(11));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->IsImageValid());
    // The name is kept without its folder, which QTemporaryDir removes at the end of the test.
    EXPECT_EQ(image->GetImageName(), "lamp.png");
    EXPECT_EQ(image->GetNormalRect(1.0), ui::Rect(30, 30, 90, 70));
    // The 8 x 8 picture is stretched over the 60 x 40 box, so this point inside it is red.
    EXPECT_EQ(Pixel(Repaint(), 50, 50), ui::RGB(255, 0, 0));

    // No file answer is left in the script, so the earlier picture stays the only object.
    Drag(ui::Point(130, 30), ui::Point(190, 70)); // the file dialog cancelled
    EXPECT_EQ(symbol->GetDrawList().size(), 1u);
}

} // namespace
