#include <QTest>

#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawObject.h"
#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"

namespace {

using shelltest::ShellFixture;

// The main frame's keys, pressed through its window with one rectangle selected in the editor.
class MainKeysTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(StartActive());
        symbol = new CSymbol();
        frame->GetEditView()->SetSymbol(symbol);
        shape = new CDrawBase(3);
        shape->AddPoint(QPointF(10, 10));
        shape->AddPoint(QPointF(50, 40));
        symbol->AddDrawItem(shape);
        Ctrl().SetObjectSelect(shape, 0);
        Ctrl().DealForOutChangeSel();
    }
    CIconwrightCtrl& Ctrl() { return frame->GetEditView()->GetEditCtrl(); }
    // The objects the symbol holds; deleted ones stay in its list until it is saved.
    std::size_t Objects() const {
        std::size_t live = 0;
        for (const auto& object : symbol->GetDrawList())
            live += !object->IsDeleted();
        return live;
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(frame->GetWidget()->windowHandle(), key, modifiers);
    }

    CSymbol* symbol = nullptr;
    CDrawBase* shape = nullptr;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Cutting takes the selection out of the symbol; pasting brings it back.
TEST_F(MainKeysTest, CutKeysTakeTheSelectionOutAndPasteKeysBringItBack) {
    const KeyCase cuts[] = {{"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
                            {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier}};
    const KeyCase pastes[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                              {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const KeyCase& cut : cuts) {
        for (const KeyCase& paste : pastes) {
            ASSERT_EQ(Objects(), 1u);
            Press(cut.key, cut.modifiers);
            EXPECT_EQ(Objects(), 0u) << cut.name;
            Press(paste.key, paste.modifiers);
            ASSERT_EQ(Objects(), 1u) << paste.name;
            EXPECT_EQ(Ctrl().GetSelectCount(), 1) << "the pasted object is selected";
        }
    }
}

// Copying leaves the selection where it is; a paste then adds a second object.
TEST_F(MainKeysTest, CopyKeysKeepTheSelectionAndAPasteAddsACopy) {
    const KeyCase copies[] = {{"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                              {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}};
    std::size_t expected = 1;
    for (const KeyCase& copy : copies) {
        Press(copy.key, copy.modifiers);
        EXPECT_EQ(Objects(), expected) << copy.name;
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Objects(), ++expected) << copy.name;
    }
}

// Ctrl+P prints the symbol through the print dialog.
TEST_F(MainKeysTest, CtrlPAsksForAPrinter) {
    Press(Qt::Key_P, Qt::ControlModifier);
    const auto& records = prompter.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().kind, ui::ScriptedPrompter::Kind::Print);
}

} // namespace
