/*
 * Drives the update tip dialog without a user: a test hands a callback to the scripted prompter,
 * then calls the facade, and the callback presses keys or buttons while the dialog is up. The
 * fixture fakes an update folder holding two unpacked packs, so a test can check both the returned
 * choice and what that choice did to the files and to update_local.ini. Callbacks copy what they
 * see into locals, which are checked once the facade call has returned. The CheckByBlock tests at
 * the end go through the same dialog from a full check against a published update site.
 */
#include "support/DimeLogCapture.h"
#include "support/UpdateSite.h"

#include "patchwatch_resources/PatchwatchResources.h"

#include <gtest/gtest.h>
#include <profile/Profile.h>
#include <ui/Dialog.h>
#include <ui/ResourceScope.h>
#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

using namespace testsupport;

namespace {

// sendEvent delivers synchronously, so the handlers have run when this returns and the widget need
// not have the focus. The widget must outlive both events, even if the press already ends the
// dialog.
void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

class TipDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        facade.SetUpdateDir(updateDir);
        // The two recorded packs are numbers 3 and 4, which is why LastSpIndex is 4 with a Count
        // of 2. Taking both back must lead to 4 - 2 = 2.
        WriteFile(updateDir + "update_local.ini",
                  "[LOCAL]\r\nLastSpIndex=4\r\n[UNZIP_DIRS]\r\nCount=2\r\nSpDir0=sp3\r\nSpDir1=sp4\r\n");
        WriteFile(updateDir + "sp3/a.dll", "a");
        WriteFile(updateDir + "sp4/b.dll", "b");
    }
    int local(const std::string& section, const std::string& key) const {
        // The default of -100 keeps a missing key apart from a stored 0.
        return profile::GetProfileInt(updateDir + "update_local.ini", section, key, -100);
    }

    ui::ScriptedPrompter prompter;
    TempFolder temp;
    // Built from temp, so temp has to stay declared before it.
    std::string updateDir = temp.Folder("update");
    FacadeProbe facade;
};

TEST_F(TipDialogTest, ButtonsGiveTheirChoiceAndIgnoreDiscardsThePacks) {
    struct Case {
        int button;
        tagDealCode result;
        int count, lastSpIndex;
    };
    // The rows share one update folder and run in this order. The ignore row must stay last,
    // because it removes the packs that the other two expect to find still counted.
    const Case cases[] = {
        {IDC_INSTALL_NOW, DEAL_INSTALL_NOW, 2, 4},
        {IDC_INSTALL_LATER, DEAL_LATER, 2, 4},
        {IDC_IGNORE_UPDATE, DEAL_LATER, 0, 2},
    };
    for (const Case& c : cases) {
        prompter.AnswerDialog([&](ui::Dialog& d) { EXPECT_TRUE(d.ClickButton(c.button)); });
        // Later and ignore return the same code, so the two can be told apart just by the ini
        // values and the pack folders.
        EXPECT_EQ(facade.ShowUpdateTip("notes"), c.result) << c.button;
        EXPECT_EQ(local("UNZIP_DIRS", "Count"), c.count) << c.button;
        EXPECT_EQ(local("LOCAL", "LastSpIndex"), c.lastSpIndex) << c.button;
    }
    EXPECT_FALSE(Exists(updateDir + "sp3"));
    // An assertion, not an expectation, because Records()[0] is read next. The three rows must
    // have raised one dialog apiece.
    ASSERT_EQ(prompter.Records().size(), 3u);
    EXPECT_EQ(prompter.Records()[0].dialogId, IDD_UPDATE_TIP);
    EXPECT_EQ(prompter.Records()[0].text, "Zentrilo AutoUpdate");
}

TEST_F(TipDialogTest, EnterDoesNothingAndEscapeMeansLater) {
    // Starts as true so that the test fails if the callback never runs.
    bool endedByEnter = true;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // Enter is tried with the notes control as the target and then on the dialog itself. Qt
        // has separate codes for the main key (Key_Return) and the keypad key (Key_Enter), so both
        // are sent.
        pressKey(d.GetDlgItem(IDC_UPDATE_NOTES), Qt::Key_Return);
        pressKey(d.GetDialog(), Qt::Key_Return);
        pressKey(d.GetDialog(), Qt::Key_Enter);
        // Read before Escape is sent, since the dialog has ended after that whatever Enter did.
        endedByEnter = d.IsEnded();
        pressKey(d.GetDialog(), Qt::Key_Escape);
        EXPECT_TRUE(d.IsEnded());
        EXPECT_EQ(d.GetEndCode(), ui::IDCANCEL);
    });
    // The IDCANCEL end code has to come back from the facade as DEAL_LATER, with the packs and
    // their count untouched.
    EXPECT_EQ(facade.ShowUpdateTip("notes"), DEAL_LATER);
    EXPECT_FALSE(endedByEnter);
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), 2);
    EXPECT_TRUE(Exists(updateDir + "sp3/a.dll"));
}

TEST_F(TipDialogTest, ShownDialogStartsInTheNotesWhereEnterDoesNothing) {
    QWidget* focus = nullptr;
    bool endedByEnter = true;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // Qt gives a widget the focus once its window is shown and active, and the pending events
        // must be processed before focusWidget can tell which one has it.
        d.GetDialog()->show();
        d.GetDialog()->activateWindow();
        QApplication::processEvents();
        focus = QApplication::focusWidget();
        // Falls back to the dialog when nothing has the focus, so the callback still reaches the
        // click that ends the dialog and the mismatch is reported below.
        pressKey(focus ? focus : d.GetDialog(), Qt::Key_Return);
        endedByEnter = d.IsEnded();
        d.ClickButton(IDC_INSTALL_LATER);
        EXPECT_EQ(focus, d.GetDlgItem(IDC_UPDATE_NOTES));
    });
    EXPECT_EQ(facade.ShowUpdateTip("notes"), DEAL_LATER);
    EXPECT_FALSE(endedByEnter);
}

TEST_F(TipDialogTest, CloseBoxMeansLaterAndKeepsThePacks) {
    int endCode = 0;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // Closing the widget takes the route of the window's close box, not of a button, and must
        // end with the same code as Escape.
        d.GetDialog()->close();
        endCode = d.GetEndCode();
    });
    EXPECT_EQ(facade.ShowUpdateTip("notes"), DEAL_LATER);
    EXPECT_EQ(endCode, ui::IDCANCEL);
    EXPECT_EQ(local("UNZIP_DIRS", "Count"), 2);
}

TEST_F(TipDialogTest, NotesAreShownReadOnlyOnWhiteAndCutAt28672Characters) {
    std::string shown;
    QColor base;
    bool readOnly = false;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // Text, colour and flag are copied out here because they are compared after the dialog has
        // been ended.
        shown = d.GetDlgItemText(IDC_UPDATE_NOTES);
        base = d.GetDlgItem(IDC_UPDATE_NOTES)->palette().color(QPalette::Base);
        readOnly = d.GetDlgItem(IDC_UPDATE_NOTES)->property("readOnly").toBool();
        d.ClickButton(IDC_INSTALL_LATER);
    });
    // These are 22 + 30000 = 30022 characters, or 30019 once the three CR LF pairs are read back
    // as single line feeds. The expected 28672 therefore counts converted characters: a cut made
    // before the conversion would leave 28669.
    std::string notes = "line one\r\nline two\r\n\r\n" + std::string(30000, 'x');
    facade.ShowUpdateTip(notes);
    EXPECT_EQ(shown.size(), 28672u);
    // Two lines of eight letters with one line feed each make the 18 characters compared.
    EXPECT_EQ(shown.substr(0, 18), "line one\nline two\n");
    EXPECT_EQ(base, QColor(255, 255, 255));
    EXPECT_TRUE(readOnly);
}

TEST_F(TipDialogTest, TemplateIsLaidOutInDialogUnits) {
    ui::ResourceScope scope(PatchwatchResources());
    const ui::DialogTemplate* tip = ui::FindDialogTemplate(IDD_UPDATE_TIP);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->caption, "Zentrilo AutoUpdate");
    EXPECT_EQ(tip->cx, 272);
    EXPECT_EQ(tip->cy, 130);
    EXPECT_EQ(tip->fontName, "MS Shell Dlg");
    EXPECT_EQ(tip->pointSize, 8);
    struct Expected {
        ui::ControlKind kind;
        int id;
        const char* text;
        int x, y, cx, cy;
    };
    // Listed in template order, because the loop compares by position. The ids are plain numbers,
    // so a changed constant is noticed too. The right button ends at 208 + 58 = 266, which leaves
    // the same 6 units to the dialog's edge at 272 as the left button has.
    const Expected expected[] = {
        {ui::ControlKind::Edit, 9001, "", 6, 7, 259, 75},
        {ui::ControlKind::Static, -1,
         "A new patch of the Zentrilo Workstation has been downloaded to your PC, please restart the "
         "Zentrilo "
         "Workstation to install this patch.",
         6, 84, 260, 18},
        {ui::ControlKind::DefPushButton, 9003, "Install Now", 141, 110, 58, 14},
        {ui::ControlKind::PushButton, 9005, "Install Later", 208, 110, 58, 14},
        {ui::ControlKind::PushButton, 9004, "Ignore Update", 6, 110, 58, 14},
    };
    // Must stop the test on a mismatch, or the loop could read past the end of expected.
    ASSERT_EQ(tip->items.size(), std::size(expected));
    for (std::size_t i = 0; i < tip->items.size(); ++i) {
        const ui::DialogItem& item = tip->items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(item.kind, e.kind) << i;
        EXPECT_EQ(item.id, e.id) << i;
        EXPECT_EQ(item.text, e.text) << i;
        EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}),
                  (std::vector<int>{e.x, e.y, e.cx, e.cy}));
    }
    // Masked so that further style bits on the edit control do not matter.
    EXPECT_EQ(tip->items[0].style & (ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_VSCROLL),
              ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_VSCROLL);
}

TEST(CheckByBlockTest, FindingNothingShowsNoDialogAndAnswersLater) {
    ui::EnsureQApplication();
    ui::ScriptedPrompter prompter;
    UpdateSite site;
    site.WriteLocal();
    site.Publish({});
    // Starts with the opposite answer, so DEAL_LATER below proves that the call wrote it.
    tagDealCode code = DEAL_INSTALL_NOW;
    EXPECT_FALSE(site.facade.CheckByBlock(code));
    EXPECT_EQ(code, DEAL_LATER);
    EXPECT_TRUE(prompter.Records().empty());
}

TEST(CheckByBlockTest, NewPacksAreShownAndTheChoiceReturned) {
    ui::EnsureQApplication();
    ui::ScriptedPrompter prompter;
    DimeLogCapture log;
    UpdateSite site;
    site.WriteLocal();
    site.Publish({"sp0.zip"});
    ASSERT_TRUE(site.PublishPack("sp0.zip", {{"sp0/a.dll", "a"}, {"sp0/update_note.txt", "Faster maps."}}));
    std::string shown;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        shown = d.GetDlgItemText(IDC_UPDATE_NOTES);
        d.ClickButton(IDC_INSTALL_NOW);
    });
    tagDealCode code = DEAL_LATER;
    EXPECT_TRUE(site.facade.CheckByBlock(code));
    EXPECT_EQ(code, DEAL_INSTALL_NOW);
    // The note gets two line breaks appended even when it is the last one, and the dialog reads
    // them back as plain line feeds.
    EXPECT_EQ(shown, "Faster maps.\n\n");
    EXPECT_FALSE(site.facade.IsChecking());
    // The worker thread logs this line at its start, so its absence shows that the blocking check
    // does not go through the worker.
    EXPECT_FALSE(log.Has("Begin to check update info."));
}

} // namespace
