/*
 * Drives ui::Dialog through its template, its data exchange and its modal run, with a script in
 * place of a user. SizeDialog ties controls 1000, 1001 and 1002 to its fields; some tests create a
 * dialog modeless and look at the Qt widgets, others run DoModal under a ScriptedPrompter. In the
 * modal tests the script must be queued with AnswerDialog before DoModal, because it presses the
 * buttons while DoModal is still running. Fields and records are then checked after DoModal has
 * returned. The last tests type into editable combo boxes and check which row, if any, counts as
 * selected.
 */
#include "support/UiTestSupport.h"

#include <ui/DataExchange.h>
#include <ui/Dialog.h>
#include <ui/ScriptedPrompter.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

using uitest::UiTest;

// A dialog with a 20-character name, a width of 200 to 1000 and a type box.
struct SizeDialog : ui::Dialog {
    std::string name = "box";
    int width = 400;
    int type = 1;
    int laterPresses = 0;
    ui::ComboBox types;
    SizeDialog() : ui::Dialog(200) {
        // The handler counts in the object itself, so the number can still be read after the
        // dialog's window is gone.
        MapCommand(1005, [this] { ++laterPresses; });
    }
    bool OnInitDialog() override {
        // The rows go in before the base call, so that an exchange started from there can select
        // index 1; in an empty box there would be no such row.
        ui::ComboBox box = GetComboBox(1000);
        for (const char* t : {"router", "switch", "cloud"})
            box.AddString(t);
        return ui::Dialog::OnInitDialog();
    }
    // The same function fills the controls at the start and reads them back on OK. The order
    // matters: each check directly follows the transfer of its field, so a rejected value is
    // already stored, and a name that is too long stops the exchange before the width is read.
    void DoDataExchange(ui::DataExchange& dx) override {
        dx.Control(1000, types);
        dx.CBIndex(1000, type);
        dx.Text(1001, name);
        dx.MaxChars(name, 20);
        dx.Text(1002, width);
        dx.MinMaxInt(width, 200, 1000);
    }
};

class DialogTest : public UiTest {};

TEST_F(DialogTest, TemplateBuildsControlsByIdInDialogUnits) {
    SizeDialog dlg;
    ASSERT_TRUE(dlg.Create(200));
    EXPECT_EQ(dlg.GetDialog()->windowTitle().toStdString(), "Size of thing");
    ASSERT_NE(dlg.GetDlgItemAs<QLineEdit>(1001), nullptr);
    ASSERT_NE(dlg.GetDlgItemAs<QComboBox>(1000), nullptr);
    // Box 1000 is a fixed list in template 200, while the box with the same id in template 201 has
    // a line edit.
    EXPECT_FALSE(dlg.GetDlgItemAs<QComboBox>(1000)->isEditable());
    EXPECT_TRUE(dlg.GetDlgItemAs<QPushButton>(ui::IDOK)->isDefault());
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    // Dialog units scale with the font's average character size: 4 x-units and 8 y-units per character cell.
    ui::Rect unit = dlg.MapDialogRect(ui::Rect(0, 0, 4, 8));
    QFontMetrics fm(dlg.GetDialog()->font());
    EXPECT_EQ(unit.Height(), fm.height());
    QRect name = dlg.GetDlgItem(1001)->geometry();
    // The expected rectangle goes through the same mapping as the template, 60 to 160 across, so
    // the test holds for whatever font the dialog gets.
    ui::Rect expected = dlg.MapDialogRect(ui::Rect(60, 10, 160, 22));
    EXPECT_EQ(name.x(), expected.left);
    EXPECT_EQ(name.width(), expected.Width());
    EXPECT_EQ(dlg.GetDialog()->width(), dlg.MapDialogRect(ui::Rect(0, 0, 200, 100)).Width());
    // Initial data exchange filled the controls.
    EXPECT_EQ(dlg.GetDlgItemText(1001), "box");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "400");
    EXPECT_EQ(dlg.types.GetCurSel(), 1);
}

TEST_F(DialogTest, ProgressControlIsAProgressBarAtItsPlace) {
    ui::Dialog dlg(201);
    ASSERT_TRUE(dlg.Create(201));
    auto* bar = dlg.GetDlgItemAs<QProgressBar>(1003);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    // Only the width is compared: 150 - 10 = 140 dialog units, converted to pixels by this dialog.
    EXPECT_EQ(bar->geometry().width(), dlg.MapDialogRect(ui::Rect(10, 28, 150, 36)).Width());
}

TEST_F(DialogTest, RangeAndLengthChecksPromptAndKeepTheDialogOpen) {
    ui::ScriptedPrompter prompter;
    // The texts typed into the two boxes, the one message they must cause, and the width field
    // afterwards.
    struct Case {
        std::string name, width, prompt;
        int widthAfter; // a read value stays in its field even when its check fails
    };
    // 199 and 1001 lie just outside the range but are integers, so width takes them before the
    // check fails. "wide" gives no integer, and the 21-letter name stops the exchange before the
    // width, so both leave the initial 400.
    std::vector<Case> cases = {
        {"box", "199", "Please enter an integer between 200 and 1000.", 199},
        {"box", "1001", "Please enter an integer between 200 and 1000.", 1001},
        {"box", "wide", "Please enter an integer.", 400},
        {"abcdefghijklmnopqrstu", "300", "Please enter no more than 20 characters.", 400},
    };
    for (const Case& c : cases) {
        // One prompter serves all cases, so the messages of the previous case have to go before
        // the exact comparison below.
        prompter.Clear();
        // A new dialog per case starts at width 400 again, which the last two cases rely on.
        SizeDialog dlg;
        prompter.AnswerDialog([&](ui::Dialog& d) {
            d.SetDlgItemText(1001, c.name);
            d.SetDlgItemText(1002, c.width);
            d.ClickButton(ui::IDOK);
            EXPECT_FALSE(d.IsEnded()) << c.width;
        });
        // The script returns while the dialog is still open, and the run then ends as cancelled
        // instead of waiting for more input.
        EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
        EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{c.prompt}));
        EXPECT_EQ(prompter.Records().back().caption, "Tester App");
        EXPECT_EQ(dlg.width, c.widthAfter) << "the exchange stops at the first failure";
    }
}

TEST_F(DialogTest, ScriptedModalRunsDataExchangeAndOk) {
    ui::ScriptedPrompter prompter;
    SizeDialog dlg;
    prompter.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1002), "400");
        // 20 letters and a width of 1000 are exactly at the limits, so this shows that both limits
        // are inclusive.
        d.SetDlgItemText(1001, "abcdefghijklmnopqrst");
        d.SetDlgItemText(1002, "1000");
        d.GetComboBox(1000).SetCurSel(2);
        d.ClickButton(1005);
        d.PressEnter(); // the default push button is OK
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.name, "abcdefghijklmnopqrst");
    EXPECT_EQ(dlg.width, 1000);
    EXPECT_EQ(dlg.type, 2);
    EXPECT_EQ(dlg.laterPresses, 1);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].kind, ui::ScriptedPrompter::Kind::Dialog);
    EXPECT_EQ(prompter.Records()[0].dialogId, 200u);
    EXPECT_EQ(prompter.Records()[0].answer, ui::IDOK);
    EXPECT_EQ(dlg.GetWidget(), nullptr); // the window is gone after the modal run
}

TEST_F(DialogTest, EscapeCancelsAndAnOverriddenOkIgnoresEnter) {
    ui::ScriptedPrompter prompter;
    // With an empty OnOK nothing ends the dialog on Enter, so it stays open until Escape cancels
    // it.
    struct Sticky : SizeDialog {
        void OnOK() override {}
    } dlg;
    prompter.AnswerDialog([](ui::Dialog& d) {
        d.PressEnter();
        EXPECT_FALSE(d.IsEnded());
        d.PressEscape();
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    SizeDialog missing;
    // There is no dialog template 4711, and DoModal reports that as -1, which differs from both
    // IDOK and IDCANCEL.
    EXPECT_EQ(ui::Dialog(4711).DoModal(), -1);
}

} // namespace

namespace {

TEST_F(DialogTest, ModalChildOfABusyDialogLeavesNothingBehind) {
    ui::ScriptedPrompter prompter;
    struct Parent : ui::Dialog {
        int childResult = 0;
        Parent() : ui::Dialog(200) {
            // The child's modal run is nested inside the parent's button handler. The child lives
            // on the stack, so it is destroyed before the handler returns.
            MapCommand(1005, [this] {
                ui::Dialog child(200, this);
                childResult = child.DoModal();
            });
        }
    };
    auto parent = std::make_unique<Parent>();
    // Scripts are used in the order in which dialogs open: this one drives the parent, the next
    // one the child that the button press opens. Both must be queued before the parent runs.
    prompter.AnswerDialog([](ui::Dialog& d) {
        d.ClickButton(1005); // runs the child inside this dialog's own handler
        d.PressEscape();
    });
    prompter.AnswerDialog([](ui::Dialog& d) { d.ClickButton(ui::IDOK); });
    EXPECT_EQ(parent->DoModal(), ui::IDCANCEL);
    EXPECT_EQ(parent->childResult, ui::IDOK);
    // The parent is destroyed before the queue is emptied, so anything left over from the nested
    // runs is handled with the parent already gone.
    parent.reset();
    ui::PumpMessages();
    ASSERT_EQ(prompter.Records().size(), 2u);
    // Records stand in the order of opening, so the child is the second one although it closes
    // first.
    EXPECT_EQ(prompter.Records()[1].answer, ui::IDOK);
}

} // namespace

namespace {

// An editable combo box behaves as the window system's: the typed text selects the row it names, or none,
// and Enter ends the dialog without adding the text as a row.
TEST_F(DialogTest, EditableComboSelectsOnlyTheRowItsTextNames) {
    ui::ScriptedPrompter prompter;
    ui::Dialog dlg(201);
    // These are filled inside the script, because the combo box no longer exists once DoModal has
    // returned.
    int selectedAtOk = 0;
    int rowsAtOk = 0;
    std::string textAtOk;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        ui::ComboBox box = d.GetComboBox(1000);
        for (const char* kind : {"router", "switch", "cloud"})
            box.AddString(kind);
        box.SetCurSel(0);
        QLineEdit* edit = box.GetBox()->lineEdit();
        // A failure here leaves only the script, not the test, so the checks after DoModal still
        // run.
        ASSERT_NE(edit, nullptr);
        // With everything selected, the first key replaces "router" instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, "Cloud");
        EXPECT_EQ(box.GetCurSel(), 2) << "a row's text in any case selects it";
        EXPECT_EQ(box.GetWindowText(), "Cloud");
        // One more letter makes "Clouds", which names no row, so the selection falls from 2 to
        // none.
        QTest::keyClicks(edit, "s");
        EXPECT_EQ(box.GetCurSel(), ui::CB_ERR);
        EXPECT_EQ(box.GetWindowText(), "Clouds") << "the typed text stays";
        // The focus is put in the box first, so that Enter is pressed while its unmatched text is
        // being edited.
        d.GotoDlgCtrl(1000);
        d.PressEnter();
        selectedAtOk = box.GetCurSel();
        rowsAtOk = box.GetCount();
        textAtOk = box.GetWindowText();
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(selectedAtOk, ui::CB_ERR);
    EXPECT_EQ(rowsAtOk, 3);
    EXPECT_EQ(textAtOk, "Clouds");
}

// A drop-down combo box made at run time behaves the same.
TEST_F(DialogTest, EditableComboMadeAtRunTimeSelectsOnlyNamedRows) {
    ui::Wnd parent;
    ASSERT_TRUE(parent.Create(nullptr, ui::Rect(0, 0, 200, 100), 1));
    ui::ComboBox box;
    ASSERT_TRUE(box.Create(ui::CBS_DROPDOWN | ui::WS_VISIBLE, ui::Rect(0, 0, 100, 100), &parent, 7));
    box.AddString("router");
    box.SetCurSel(0);
    box.GetBox()->lineEdit()->selectAll();
    QTest::keyClicks(box.GetBox()->lineEdit(), "hub");
    EXPECT_EQ(box.GetCurSel(), ui::CB_ERR);
    // The key goes straight to the line edit, as there is no dialog here to press Enter in. If the
    // box added the text as a row, the count would become 2.
    QTest::keyClick(box.GetBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.GetCount(), 1);
    EXPECT_EQ(box.GetWindowText(), "hub");
}

} // namespace
