/*
 * Runs one dialog object twice against a scripted prompter, first with a folder and then with a
 * cancel.
 */
#include <xtbrowse/CXTBrowseDialog.h>

#include <ui/Ids.h>
#include <ui/ScriptedPrompter.h>

#include <gtest/gtest.h>

TEST(CXTBrowseDialogTest, ChosenFolderComesBackAndCancelKeepsThePath) {
    ui::ScriptedPrompter prompter;
    prompter.AnswerFolder("/home/user/Simulation Test/");
    // An empty optional scripts a cancel; the second run must keep the path that the first one
    // stored, already without its slash.
    prompter.AnswerFolder(std::nullopt);
    CXTBrowseDialog dlg;
    dlg.SetTitle("Please choose test case catalogue");
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.GetSelPath(), "/home/user/Simulation Test");
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.GetSelPath(), "/home/user/Simulation Test");
    ASSERT_EQ(prompter.Records().size(), 2u);
    EXPECT_EQ(prompter.Records()[0].text, "Please choose test case catalogue");
}
