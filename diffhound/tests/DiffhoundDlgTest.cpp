/*
 * Takes the modal dialog from opening to closing with scripted answers, and checks which folder a
 * run uses, what the user is told and what reaches the disk. Each test queues its answers on the
 * prompter and then calls DoModal, during which the queued lambdas run and press the buttons. An
 * answer must therefore be queued before the prompt it serves comes up. Afterwards the prompter's
 * records give the dialogs, folder choosers, menus and message boxes in the order they appeared.
 */
#include "CDiffhoundDlg.h"
#include "diffhound_resources/DiffhoundResources.h"
#include "support/CaseFiles.h"
#include "support/DialogFixture.h"

#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr char kOver[] = "Flooding and RouteTable compare is over!";

class DiffhoundDlgTest : public DialogFixture {};

} // namespace

TEST_F(DiffhoundDlgTest, BrowsedFolderThenEditedTextIsTheOneRun) {
    writeTwoRouterCase(dir, "edited/G/k");
    const std::string chosen = dir.File("chosen");
    // The chosen folder stays empty, so a run on it would report that it holds no case instead of
    // reaching the closing message.
    std::filesystem::create_directories(chosen);
    const std::string edited = dir.File("edited");
    prompter.AnswerFolder(chosen);
    prompter.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_COMBO_CATALOGUE), dir.File("start"));
        ASSERT_TRUE(d.ClickButton(IDC_BUTTON_BROWSE));
        EXPECT_EQ(d.GetDlgItemText(IDC_COMBO_CATALOGUE), chosen);
        // Typed after browsing, so three folders are now in play: start, chosen and edited. The
        // text in the box at the moment of the click decides.
        d.SetDlgItemText(IDC_COMBO_CATALOGUE, edited);
        ASSERT_TRUE(d.ClickButton(ui::IDOK)); // "Start to compare"
        EXPECT_FALSE(d.IsEnded());
        d.ClickButton(ui::IDCANCEL); // "Exit"
    });
    CDiffhoundDlg dlg(nullptr, dir.File("start"));
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);

    EXPECT_EQ(dlg.catalogueDir, edited);
    // Guards the indexing below. Record 0 is the dialog itself, 1 the folder chooser and 2 the
    // message box at the end of the run.
    ASSERT_GE(prompter.Records().size(), 3u);
    EXPECT_EQ(prompter.Records()[1].kind, ui::ScriptedPrompter::Kind::Folder);
    EXPECT_EQ(prompter.Records()[1].text, "Please choose test case catalogue");
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{kOver}));
    EXPECT_TRUE(std::filesystem::exists(edited + "/G/k/SimulationRoutingTable/R1$"));
    EXPECT_NE(dir.Read("edited/SummaryResult.txt").find("total has 0 compare fail files!"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(chosen + "/SummaryResult.txt"));
}

TEST_F(DiffhoundDlgTest, EachStartToCompareRunsTheWholeCatalogueAgain) {
    writeTwoRouterCase(dir, "cat/G/k");
    prompter.AnswerDialog([&](ui::Dialog& d) {
        d.ClickButton(ui::IDOK);
        // Empties R2's live table between the two runs. The case can only turn up as failing if
        // the second run reads the files again instead of reusing the first result.
        dir.Write("cat/G/k/RoutingTable/R2$live.txt", tableFile({}));
        d.ClickButton(ui::IDOK);
        d.ClickButton(ui::IDCANCEL);
    });
    CDiffhoundDlg dlg(nullptr, dir.File("cat"));
    dlg.DoModal();
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{kOver, kOver}));
    EXPECT_NE(dir.Read("cat/SummaryResult.txt").find("****** k ******"), std::string::npos);
}

TEST_F(DiffhoundDlgTest, CancelledBrowseKeepsTheFolder) {
    // An empty optional plays the user closing the folder chooser without a choice.
    prompter.AnswerFolder(std::nullopt);
    prompter.AnswerDialog([&](ui::Dialog& d) {
        d.ClickButton(IDC_BUTTON_BROWSE);
        EXPECT_EQ(d.GetDlgItemText(IDC_COMBO_CATALOGUE), "/some/catalogue");
        d.ClickButton(ui::IDCANCEL);
    });
    CDiffhoundDlg dlg(nullptr, "/some/catalogue");
    dlg.DoModal();
    EXPECT_EQ(dlg.catalogueDir, "/some/catalogue");
    EXPECT_TRUE(prompter.MessageTexts().empty());
}

TEST_F(DiffhoundDlgTest, SystemMenuOpensTheAboutBox) {
    prompter.AnswerDialog([&](ui::Dialog& d) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack, and the menu and the about box are done before the next line closes the dialog.
        QCoreApplication::sendEvent(d.GetWidget(), &menu);
        d.ClickButton(ui::IDCANCEL);
    });
    // Queued after the first dialog's answer but before DoModal, so it is ready when the context
    // menu asks for it.
    prompter.AnswerMenu(IDM_ABOUTBOX);
    std::string aboutText;
    prompter.AnswerDialog([&](ui::Dialog& about) {
        aboutText = about.GetTemplate()->items[0].text;
        about.ClickButton(ui::IDOK);
    });
    CDiffhoundDlg dlg(nullptr, dir.Path());
    dlg.DoModal();

    const auto& records = prompter.Records();
    // An ASSERT, because the lines below index records 0 to 2: the main dialog, its menu and the
    // about box.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, "Diffhound");
    ASSERT_EQ(records[1].kind, ui::ScriptedPrompter::Kind::Menu);
    ASSERT_EQ(records[1].menu.size(), 2u);
    EXPECT_EQ(records[1].menu[0].id, 0u); // separator
    EXPECT_EQ(records[1].menu[1].text, "&About Diffhound...");
    EXPECT_EQ(records[2].text, "About Diffhound");
    EXPECT_EQ(records[2].answer, ui::IDOK);
    EXPECT_EQ(aboutText, "Diffhound Version 1.0");
}

TEST_F(DiffhoundDlgTest, StartsOnSimulationTestOnTheDesktopWithTheProgramIcon) {
    // Only the ending is fixed, since the path in front of it depends on the machine and the user.
    EXPECT_TRUE(CDiffhoundDlg::DefaultCatalogueDir().ends_with("/Simulation Test"));
    CDiffhoundDlg dlg;
    EXPECT_EQ(dlg.catalogueDir, CDiffhoundDlg::DefaultCatalogueDir());
    bool iconShown = false;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        iconShown = !d.GetWidget()->windowIcon().isNull();
        EXPECT_EQ(d.GetDlgItemText(IDC_COMBO_CATALOGUE), CDiffhoundDlg::DefaultCatalogueDir());
        // Escape must end the dialog with the same result as its exit button, IDCANCEL.
        d.PressEscape();
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_TRUE(iconShown);
    EXPECT_EQ(dlg.GetTemplate()->cx, 320);
    EXPECT_EQ(dlg.GetTemplate()->cy, 200);
}

TEST_F(DiffhoundDlgTest, AMissingFolderIsNamedAndNothingRuns) {
    // Only the path is formed here. Nothing creates the folder, and the end of the test checks
    // that the run did not either.
    const std::string missing = dir.File("no such catalogue");
    prompter.AnswerDialog([&](ui::Dialog& d) {
        d.ClickButton(ui::IDOK);
        // The second start uses the same dialog with an empty box, which must get its own message
        // rather than the one about a folder that does not exist.
        d.SetDlgItemText(IDC_COMBO_CATALOGUE, "");
        d.ClickButton(ui::IDOK);
        d.ClickButton(ui::IDCANCEL);
    });
    CDiffhoundDlg dlg(nullptr, missing);
    dlg.DoModal();
    EXPECT_EQ(prompter.MessageTexts(),
              (std::vector<std::string>{"The catalogue folder " + missing + " does not exist.",
                                        "Please choose a catalogue folder first."}));
    // Record 1 is the first message box, after the dialog at 0. The type is masked because it can
    // carry button flags beside the icon.
    EXPECT_EQ(prompter.Records()[1].type & ui::MB_ICONWARNING, ui::MB_ICONWARNING);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // An empty folder name joined to "/SummaryResult.txt" would give a path in the file system's
    // root, so that place is checked too.
    EXPECT_FALSE(std::filesystem::exists("/SummaryResult.txt"));
}
