/*
 * Checks the running application from its main window outwards: menus, tool bar, status bar,
 * document commands and the session window behind the about command. The fixture has already
 * started the application, so a test works on frame, often by sending a command id through Run()
 * and then reading back window state, files or what prompter recorded. Answers to prompts have to
 * be queued before the command that asks for them. The last test makes an application of its own,
 * because it needs the resources gone before InitInstance().
 */
#include <ui/BarsFit.h>
#include <ui/Resources.h>
#include <ui/ToolBar.h>

#include <QAction>
#include <QMenu>

#include <filesystem>

#include "CTermbenchDoc.h"
#include "CTermbenchView.h"
#include "support/TermbenchFixture.h"
#include "termbench_resources/Resource.h"
#include "termbench_resources/TermbenchResources.h"
#include "tokenfen/ZtParserUtil.h"

namespace {

using TermbenchAppTest = TermbenchFixture;

// The texts of a menu popup's items, separators as "-".
std::vector<std::string> items(QMenu* menu) {
    std::vector<std::string> lines;
    for (QAction* action : menu->actions())
        lines.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return lines;
}

// The command ids of a menu popup's items, separators as 0.
std::vector<unsigned> itemIds(QMenu* menu) {
    // An action without data would also give 0, as toUInt() does for an empty QVariant, so a
    // command that lost its id shows up as a separator and fails the comparison.
    std::vector<unsigned> ids;
    for (QAction* action : menu->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
}

TEST_F(TermbenchAppTest, StartUpShowsTheMainWindowWithDocumentViewAndSettings) {
    EXPECT_EQ(app.GetRegistryKey(), "应用程序向导生成的本地应用程序");
    EXPECT_EQ(app.GetMruCount(), 4u);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetLastShowCommand(), ui::SW_SHOW);
    // The casts give null both for a missing view and for one of another class, so this also
    // proves that the frame was built with the application's own types.
    EXPECT_NE(dynamic_cast<CTermbenchView*>(frame->GetActiveView()), nullptr);
    EXPECT_NE(dynamic_cast<CTermbenchDoc*>(frame->GetActiveDocument()), nullptr);
    EXPECT_TRUE(ztparser::ZtParserUtil::hasParserResource());
}

TEST_F(TermbenchAppTest, MainWindowOpensShowingItsWholeMenuBarAndToolBar) {
    EXPECT_TRUE(ui::BarsFit(*frame));
    EXPECT_GE(frame->GetWindowRect().Width(), 640);
}

TEST_F(TermbenchAppTest, ExitReleasesTheParserResources) {
    frame->DestroyWindow();
    // TearDown() destroys the window if frame is still set, so the pointer is cleared once the
    // window is gone.
    frame = nullptr;
    ui::PumpMessages();
    // The parser resources belong to the application and not to the window: they outlast the
    // window and go in ExitInstance(). TearDown() calls ExitInstance() again, so it must bear a
    // second call.
    EXPECT_TRUE(ztparser::ZtParserUtil::hasParserResource());
    app.ExitInstance();
    EXPECT_FALSE(ztparser::ZtParserUtil::hasParserResource());
}

TEST_F(TermbenchAppTest, MenuHasTheChinesePopupsAndTheTestCommandsInOrder) {
    // Fatal on a mismatch, because the rest of the test indexes popups 0 to 4.
    ASSERT_EQ(frame->GetMenuPopupCount(), 5);
    std::vector<std::string> titles;
    for (int i = 0; i < 5; ++i)
        titles.push_back(frame->GetMenuPopup(i)->title().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"文件(&F)", "编辑(&E)", "视图(&V)", "Test", "帮助(&H)"}));
    EXPECT_EQ(
        items(frame->GetMenuPopup(3)),
        (std::vector<std::string>{"New CShellpaneFrameWnd(Null,5,5)", "New CShellpaneFrameWnd(Null,0,0)",
                                  "New CEmulatedFrmeWnd(Null,0,\"\")", "-", "Direct", "ApplianceProxy",
                                  "StepThrough", "-", "TestAutoIpAccounting"}));
    EXPECT_EQ(items(frame->GetMenuPopup(4)), (std::vector<std::string>{"关于 Termbench(&A)..."}));
    // Each text carries its own id, and the standard popups hold the framework's commands in order.
    const std::vector<unsigned> expectedIds[] = {
        {ui::ID_FILE_NEW, ui::ID_FILE_OPEN, ui::ID_FILE_SAVE, ui::ID_FILE_SAVE_AS, 0, ui::ID_FILE_PRINT,
         ui::ID_FILE_PRINT_PREVIEW, ui::ID_FILE_PRINT_SETUP, 0, ui::ID_FILE_MRU_FILE1, 0, ui::ID_APP_EXIT},
        {ui::ID_EDIT_UNDO, 0, ui::ID_EDIT_CUT, ui::ID_EDIT_COPY, ui::ID_EDIT_PASTE},
        {ui::ID_VIEW_TOOLBAR, ui::ID_VIEW_STATUS_BAR},
        {32773, 32774, 32775, 0, 32778, 32776, 32777, 0, 32779},
        {57664},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(itemIds(frame->GetMenuPopup(i)), expectedIds[i]) << titles[i];
    for (unsigned id :
         {ID_TEST_NAMED_UNNAMED, ID_TEST_NAMED_R1, ID_TEST_EMULATED, ID_TEST_DIRECT, ID_TEST_APPLIANCE_PROXY,
          ID_TEST_STEP_THROUGH, ID_TEST_AUTO_IP_ACCOUNTING, ui::ID_APP_ABOUT})
        EXPECT_TRUE(frame->QueryCommandState(id).enabled) << id;
}

TEST_F(TermbenchAppTest, FlatToolBarOnTopAndFourPaneStatusBar) {
    ui::ToolBar& bar = frame->GetToolBar();
    EXPECT_EQ(bar.GetDlgCtrlID(), 0xE800u);
    // Compares addresses: the lookup by id must return the very bar that GetToolBar() gives.
    EXPECT_EQ(frame->GetControlBar(0xE800), &bar);
    std::vector<unsigned> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    EXPECT_EQ(ids, (std::vector<unsigned>{ui::ID_FILE_NEW, ui::ID_FILE_OPEN, ui::ID_FILE_SAVE, 0,
                                          ui::ID_EDIT_CUT, ui::ID_EDIT_COPY, ui::ID_EDIT_PASTE, 0,
                                          ui::ID_FILE_PRINT, ui::ID_APP_ABOUT}));
    // The mask lets the bar carry further style bits, while the four named here must all be set.
    ui::DWORD style = ui::CBRS_GRIPPER | ui::CBRS_TOOLTIPS | ui::CBRS_FLYBY | ui::CBRS_SIZE_DYNAMIC;
    EXPECT_EQ(bar.GetBarStyle() & style, style);
    // Tool tips and fly-by prompts come from the commands' strings.
    EXPECT_EQ(bar.GetAction(0)->toolTip().toStdString(), "新建");
    EXPECT_EQ(bar.GetAction(0)->statusTip().toStdString(), "建立新文档");
    // Positions count the separators too: with zeros at 3 and 7, the tenth entry, index 9, is the
    // about button.
    EXPECT_EQ(bar.GetAction(9)->toolTip().toStdString(), "关于");
    // Bar and frame each keep their own set of permitted sides, so both are checked besides the
    // side in use.
    EXPECT_EQ(bar.GetEnabledDocking(), ui::CBRS_ALIGN_ANY);
    EXPECT_EQ(frame->GetDockingSides(), ui::CBRS_ALIGN_ANY);
    EXPECT_EQ(bar.GetDockedSide(), ui::CBRS_ALIGN_TOP);
    EXPECT_EQ(frame->GetStatusBarWnd().GetIndicators(),
              (std::vector<unsigned>{ui::ID_SEPARATOR, ui::ID_INDICATOR_CAPS, ui::ID_INDICATOR_NUM,
                                     ui::ID_INDICATOR_SCRL}));
}

TEST_F(TermbenchAppTest, ViewMenuTogglesTheBars) {
    // One id serves as the menu command and as the bar's control id, so it can be passed to Run()
    // and to GetControlBar() alike. Both bars start shown, and a single run must clear the check
    // mark and hide the bar.
    for (unsigned id : {ui::ID_VIEW_TOOLBAR, ui::ID_VIEW_STATUS_BAR}) {
        EXPECT_TRUE(frame->QueryCommandState(id).checked) << id;
        EXPECT_TRUE(Run(id));
        EXPECT_FALSE(frame->QueryCommandState(id).checked) << id;
        EXPECT_FALSE(frame->GetControlBar(id)->IsWindowVisible()) << id;
    }
}

TEST_F(TermbenchAppTest, NewOpenAndSaveRunTheStandardHandlingOnTheEmptyDocument) {
    std::string path = temp.File("saved.tbd");
    prompter.AnswerFile(path);
    EXPECT_TRUE(Run(ui::ID_FILE_SAVE));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << "the document holds nothing";

    EXPECT_TRUE(Run(ui::ID_FILE_NEW));
    // The first answer served the save, so opening needs one of its own. The file is zero bytes
    // long, and reading it back must raise no message.
    prompter.AnswerFile(path);
    EXPECT_TRUE(Run(ui::ID_FILE_OPEN));
    EXPECT_NE(dynamic_cast<CTermbenchDoc*>(frame->GetActiveDocument()), nullptr);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    EXPECT_TRUE(Sessions().empty());
}

TEST_F(TermbenchAppTest, AboutConstructsASessionWindowAndLeavesItUnshown) {
    EXPECT_TRUE(Run(ui::ID_APP_ABOUT));
    ASSERT_EQ(Sessions().size(), 1u);
    CShellpaneFrameWnd* wnd = Sessions()[0];
    EXPECT_EQ(wnd->GetSession().deviceName, "r1");
    EXPECT_EQ(wnd->GetSession().option, 0u);
    EXPECT_FALSE(wnd->IsWindowVisible());
    // -1 is what the window reports here in place of a show command such as the SW_SHOW seen on
    // the main frame.
    EXPECT_EQ(wnd->GetLastShowCommand(), -1);
    EXPECT_NE(wnd->GetWindowRect(), ui::Rect(0, 0, 500, 300)) << "not placed";
    EXPECT_TRUE(prompter.Records().empty());
}

} // namespace

namespace {

// Stands outside the fixture, whose SetUp() demands that InitInstance() succeeds.
TEST(TermbenchStartUpTest, EndsWhenTheToolBarCannotBeMade) {
    ui::EnsureQApplication();
    std::vector<std::string> traces;
    auto previous = ui::SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    {
        ui::ScriptedPrompter prompter;
        CTermbenchApp app;
        ui::RemoveResourceModule(TermbenchResources());
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_FALSE(ztparser::ZtParserUtil::hasParserResource());
        // The module list outlives this application, so the resources are put back for whatever
        // test runs next in the process.
        ui::AddResourceModule(TermbenchResources());
        app.ExitInstance();
    }
    // Restored after the inner block, so lines traced while the application is destroyed are still
    // caught, and before traces goes, which the sink refers to.
    ui::SetTraceSink(previous);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "未能创建工具栏\n"), traces.end());
}

} // namespace
