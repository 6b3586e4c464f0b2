/*
 * Runs the symbol property dialog and checks what it shows, what it refuses and what it writes.
 * Each test first hands the prompter a function that plays the user, then calls DoModal, which
 * runs that function on the open dialog; the results are read from the return code, the page's
 * m_pSymbol and the recorded message boxes. SetUp fills the shared symbol library and TearDown
 * releases it, so no test sees the symbols of another.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <ui/ControlId.h>
#include <ui/Ids.h>
#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include "iconwright_canvas/CSymbolPage.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"

namespace {

using namespace iconwright;

// A library holding symbols 3 and 7; the dialog's answers come from the scripted prompter.
class CSymbolPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // The dialog's template and texts come from this module, so it is registered before a page
        // is opened.
        ui::AddResourceModule(IconwrightResources());
        CSymbolManager* library = CSymbolManager::Instance();
        // The gap between 3 and 7 matters: the next identifier is expected to be 8, which neither
        // the count of symbols nor the first free number would give.
        for (const unsigned id : {3u, 7u}) {
            auto* symbol = new CSymbol(116);
            symbol->SetObjectID(id);
            symbol->SetName("server " + std::to_string(id));
            symbol->SetOriginWidth(300);
            symbol->SetOriginHeight(500);
            ASSERT_TRUE(library->AddSymbol(symbol, false));
        }
    }
    void TearDown() override {
        // The library is a singleton and outlives the fixture. Left in place, it would still hold
        // 3 and 7 when the next SetUp adds them.
        CSymbolManager::Release();
        ui::PumpMessages();
    }

    // Replaces the text of the type box by key strokes, as a user would, because setting the text
    // directly would bypass the box's own handling of typed input.
    static void Type(ui::Dialog& dialog, const char* text) {
        QLineEdit* edit = dialog.GetComboBox(IDC_SYMBOL_TYPE).GetBox()->lineEdit();
        // Qt returns null here when the box is not editable. A failed ASSERT leaves this helper
        // but not the test that called it.
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The first message box shown.
    const ui::ScriptedPrompter::Record& FirstMessage() const {
        for (const auto& record : prompter.Records()) {
            // The records also hold the dialogs shown, so those are passed over.
            if (record.kind == ui::ScriptedPrompter::Kind::Message) {
                return record;
            }
        }
        ADD_FAILURE() << "no message box";
        return prompter.Records().front();
    }

    // The fixture is built anew for each test, so the answers and records start empty.
    ui::ScriptedPrompter prompter;
};

TEST_F(CSymbolPageTest, NewSymbolShowsTheNextIdentifierTheFirstTypeAndDefaultSize) {
    CSymbolPage page(nullptr, true);
    // The function runs inside DoModal, so the dialog is valid only until that returns. It has to
    // end the dialog itself, here with Cancel.
    prompter.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetDialog()->windowTitle().toStdString(), "property of device symbol");
        // One more than the highest identifier in the library, 7.
        EXPECT_EQ(d.GetDlgItemText(IDC_SYMBOL_ID), "8");
        EXPECT_FALSE(d.GetDlgItem(IDC_SYMBOL_ID)->isEnabled());
        EXPECT_EQ(d.GetDlgItemText(IDC_SYMBOL_NAME_EDIT), "");
        EXPECT_EQ(d.GetDlgItemText(IDC_ORIGIN_WIDTH), "400");
        EXPECT_EQ(d.GetDlgItemText(IDC_ORIGIN_HEIGHT), "400");
        ui::ComboBox types = d.GetComboBox(IDC_SYMBOL_TYPE);
        ASSERT_EQ(types.GetCount(), 24);
        EXPECT_EQ(types.GetCurSel(), 0);
        EXPECT_EQ(types.GetLBText(0), "Router");
        // The item data is the type number: rows 0 to 23 run from 101 to 124.
        EXPECT_EQ(types.GetItemData(0), 101);
        EXPECT_EQ(types.GetItemData(23), 124);
        EXPECT_TRUE(types.GetBox()->isEditable());
        EXPECT_TRUE(types.IsWindowEnabled());
        // The identifier is at the top, the buttons side by side at the bottom.
        EXPECT_LT(d.GetDlgItem(IDC_SYMBOL_ID)->y(), d.GetDlgItem(IDC_SYMBOL_NAME_EDIT)->y());
        EXPECT_LT(d.GetDlgItem(IDC_SYMBOL_NAME_EDIT)->y(), d.GetDlgItem(IDC_SYMBOL_TYPE)->y());
        EXPECT_LT(d.GetDlgItem(IDC_ORIGIN_WIDTH)->y(), d.GetDlgItem(IDC_ORIGIN_HEIGHT)->y());
        EXPECT_EQ(d.GetDlgItem(ui::IDOK)->y(), d.GetDlgItem(ui::IDCANCEL)->y());
        EXPECT_LT(d.GetDlgItem(ui::IDOK)->x(), d.GetDlgItem(ui::IDCANCEL)->x());
        // The picture is saved only when the environment names a folder for it.
        if (const char* folder = std::getenv("ICONWRIGHT_SHOTS")) {
            d.GetDialog()->grab().save(QString(folder) + "/symbol-property-new.png");
        }
        d.ClickButton(ui::IDCANCEL);
    });
    EXPECT_EQ(page.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(page.m_pSymbol, nullptr) << "Cancel creates nothing";
}

TEST_F(CSymbolPageTest, ControlsFollowInTabOrder) {
    CSymbolPage page(nullptr, true);
    std::vector<unsigned> order;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // The walk starts at OK, which is why OK comes first in the expected order.
        QWidget* widget = d.GetDlgItem(ui::IDOK);
        for (int step = 0; step < 7; ++step) {
            order.push_back(ui::GetControlId(widget));
            // Widgets without a control identifier, such as labels or the inner parts of a combo
            // box, are skipped. Qt's focus chain is a ring, so the check for OK ends the search
            // once it has come round.
            do {
                widget = widget->nextInFocusChain();
            } while (ui::GetControlId(widget) == 0 && widget != d.GetDlgItem(ui::IDOK));
        }
        d.ClickButton(ui::IDCANCEL);
    });
    page.DoModal();
    // The identifier field comes last; it stays in the chain although it is disabled and cannot
    // take the focus.
    EXPECT_EQ(order, (std::vector<unsigned>{ui::IDOK, ui::IDCANCEL, IDC_SYMBOL_NAME_EDIT, IDC_SYMBOL_TYPE,
                                            IDC_ORIGIN_WIDTH, IDC_ORIGIN_HEIGHT, IDC_SYMBOL_ID}));
}

TEST_F(CSymbolPageTest, NameLengthAndSizeRangeAreChecked) {
    // One round of input and the message it should bring. The fields not under test hold valid
    // values, so a refusal can be traced to a single field.
    struct Case {
        std::string name, width, height, prompt; // no prompt: accepted
    };
    const std::string range = "Please enter an integer between 200 and 1000.";
    // Both limits are tried from both sides: 199 and 1001 are refused, 200 and 1000 accepted. For
    // the name, 21 letters are refused and 20 accepted. Text that is not a number gets a message
    // of its own instead of the range.
    const std::vector<Case> cases = {
        {"tiny", "199", "400", range},
        {"huge", "1001", "400", range},
        {"low", "400", "199", range},
        {"high", "400", "1001", range},
        {"wide", "abc", "400", "Please enter an integer."},
        {"abcdefghijklmnopqrstu", "400", "400", "Please enter no more than 20 characters."},
        {"abcdefghijklmnopqrst", "200", "1000", ""},
        {"big", "1000", "200", ""},
    };
    for (const Case& c : cases) {
        // Records pile up over the rounds, and the checks below expect those of the present round
        // alone.
        prompter.Clear();
        CSymbolPage page(nullptr, true);
        bool stayedOpen = false;
        prompter.AnswerDialog([&](ui::Dialog& d) {
            d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, c.name);
            d.SetDlgItemText(IDC_ORIGIN_WIDTH, c.width);
            d.SetDlgItemText(IDC_ORIGIN_HEIGHT, c.height);
            d.ClickButton(ui::IDOK);
            // A refused OK leaves the dialog open, so it is cancelled here; otherwise DoModal
            // would have no end.
            stayedOpen = !d.IsEnded();
            if (stayedOpen) {
                d.ClickButton(ui::IDCANCEL);
            }
        });
        const int result = page.DoModal();
        // A symbol made by the page belongs to the caller. After a refusal and Cancel the pointer
        // is null, which the unique_ptr accepts.
        std::unique_ptr<CSymbol> made(page.m_pSymbol);
        if (c.prompt.empty()) {
            EXPECT_EQ(result, ui::IDOK) << c.name;
            EXPECT_TRUE(prompter.MessageTexts().empty()) << c.name;
            ASSERT_NE(made, nullptr) << c.name;
            EXPECT_EQ(made->GetName(), c.name);
            // The type box was not touched, so its first row, with type 101, applies.
            EXPECT_EQ(made->GetType(), 101);
            EXPECT_EQ(made->GetOriginWidth(), std::stoi(c.width));
            EXPECT_EQ(made->GetOriginHeight(), std::stoi(c.height));
            EXPECT_EQ(made->GetObjectID(), 0u) << "the identifier shown is not written";
        } else {
            EXPECT_TRUE(stayedOpen) << c.name;
            // Comparing the whole list also shows that one wrong field brings just one message.
            EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{c.prompt})) << c.name;
            EXPECT_EQ(FirstMessage().caption, "Iconwright");
            EXPECT_EQ(made, nullptr) << c.name;
        }
    }
}

TEST_F(CSymbolPageTest, ExistingSymbolShowsItsTypeDisabledAndTakesNameAndSize) {
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(7);
    CSymbolPage page(nullptr, false);
    // With false as the second argument the page edits a symbol it is given, so this must be set
    // before DoModal. The symbol stays in the library and is not deleted here.
    page.m_pSymbol = symbol;
    prompter.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_SYMBOL_ID), "7");
        EXPECT_EQ(d.GetDlgItemText(IDC_SYMBOL_NAME_EDIT), "server 7");
        EXPECT_EQ(d.GetDlgItemText(IDC_ORIGIN_WIDTH), "300");
        EXPECT_EQ(d.GetDlgItemText(IDC_ORIGIN_HEIGHT), "500");
        ui::ComboBox types = d.GetComboBox(IDC_SYMBOL_TYPE);
        // Type 116 is row 15, as the rows start at 101.
        EXPECT_EQ(types.GetLBText(types.GetCurSel()), "Server");
        EXPECT_FALSE(types.IsWindowEnabled());
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "core server");
        d.SetDlgItemText(IDC_ORIGIN_WIDTH, "640");
        d.ClickButton(ui::IDOK);
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    // The same object is edited in place, not replaced by a new one.
    EXPECT_EQ(page.m_pSymbol, symbol);
    EXPECT_EQ(symbol->GetName(), "core server");
    EXPECT_EQ(symbol->GetOriginWidth(), 640);
    // Only the name and the width were changed, so the height keeps its value.
    EXPECT_EQ(symbol->GetOriginHeight(), 500);
    EXPECT_EQ(symbol->GetType(), 116);
    EXPECT_EQ(symbol->GetObjectID(), 7u);

    // OK on unchanged values writes the same values again.
    CSymbolPage again(nullptr, false);
    again.m_pSymbol = symbol;
    // Enter stands for OK here and changes no field.
    prompter.AnswerDialog([](ui::Dialog& d) { d.PressEnter(); });
    EXPECT_EQ(again.DoModal(), ui::IDOK);
    EXPECT_EQ(symbol->GetName(), "core server");
    EXPECT_EQ(symbol->GetOriginWidth(), 640);
    EXPECT_EQ(symbol->GetOriginHeight(), 500);
}

TEST_F(CSymbolPageTest, TypedTypeThatNamesNoEntryAsksForAType) {
    CSymbolPage page(nullptr, true);
    int rowsAfterEnter = 0;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        Type(d, "Toaster");
        // The focus must be in the type box, since Enter in an editable QComboBox would by default
        // add the typed text as a new row.
        d.GotoDlgCtrl(IDC_SYMBOL_TYPE);
        d.PressEnter();
        EXPECT_FALSE(d.IsEnded());
        // Read while the dialog is open, because its controls are gone after DoModal.
        rowsAfterEnter = d.GetComboBox(IDC_SYMBOL_TYPE).GetCount();
        // Typing the name is enough to choose a type; no row has to be picked from the list.
        Type(d, "switch");
        d.ClickButton(ui::IDOK);
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    std::unique_ptr<CSymbol> made(page.m_pSymbol);
    // A single message: the first attempt was refused and the second went through.
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{"Please select the symbol type"}));
    EXPECT_EQ(FirstMessage().caption, "Iconwright");
    // The low four bits of a message box type hold its buttons; the icon bits above them are
    // masked out.
    EXPECT_EQ(FirstMessage().type & 0xF, unsigned(ui::MB_OK));
    EXPECT_EQ(rowsAfterEnter, 24) << "Enter adds no row";
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), 102);
}

} // namespace
