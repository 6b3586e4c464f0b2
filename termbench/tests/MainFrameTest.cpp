/*
 * These tests drive the main window the way its users do: menu commands by id, and accounting
 * messages with raw pointers as parameters. Results are read from the open session windows, the
 * accounting dialogs, the recorded prompts and the traces. Together they pin down what each
 * command opens, what a bad configuration prevents, and who owns the strings and the stream that a
 * message carries.
 */
#include <ui/Message.h>

#include <sstream>

#include "shellpane/IpAccountingMessages.h"
#include "support/TermbenchFixture.h"
#include "termbench_resources/Resource.h"

using shellpane::RouteKind;
using shellpane::SessionHop;
using shellpane::SessionInfo;

namespace {

class MainFrameTest : public TermbenchFixture {
protected:
    // Sends an accounting message to the main window as the accounting run does.
    ui::LRESULT Send(ui::UINT message, const void* w, const void* l) {
        // The pointers travel as integers and the handlers cast them back, so the compiler checks
        // no types: each caller must pass what the message expects.
        return ui::SendMessage(frame, message, reinterpret_cast<ui::WPARAM>(w),
                               reinterpret_cast<ui::LPARAM>(l));
    }
};

// One menu command and what its session must look like afterwards, from the route to the show
// command.
struct SessionCase {
    unsigned command;
    std::string deviceName;
    unsigned option;
    RouteKind route;
    std::vector<SessionHop> hops;
    int proxyValue;
    int showCommand;
};

TEST_F(MainFrameTest, EachTestCommandOpensItsSessionPlacedAndShown) {
    // The proxied case lists the appliance as the first hop, without a port; its port appears only
    // as the proxy value 10880. The stepped case ends at the same device that the direct case
    // opens.
    const SessionCase cases[] = {
        {ID_TEST_NAMED_UNNAMED, "", 5, RouteKind::None, {}, 0, ui::SW_SHOWNORMAL},
        {ID_TEST_NAMED_R1, "r1", 0, RouteKind::None, {}, 0, ui::SW_SHOWNORMAL},
        {ID_TEST_DIRECT, "R5", 2, RouteKind::Direct, {{"127.0.32.5:1", "labtest"}}, 0, ui::SW_SHOWNORMAL},
        {ID_TEST_APPLIANCE_PROXY,
         "r1",
         2,
         RouteKind::Proxied,
         {{"127.0.32.1", "proxytest"}, {"127.0.32.7:1", "labtest"}},
         10880,
         ui::SW_SHOWNORMAL},
        {ID_TEST_STEP_THROUGH,
         "r1",
         2,
         RouteKind::Stepped,
         {{"127.0.32.11:1", "labtest"}, {"127.0.32.12:1", "labtest"}, {"127.0.32.5:1", "labtest"}},
         0,
         ui::SW_SHOW},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.command);
        // Windows from earlier cases stay in the list, so each round checks for growth by exactly
        // one and then examines the last entry.
        std::size_t before = Sessions().size();
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(Sessions().size(), before + 1);
        CShellpaneFrameWnd* wnd = Sessions().back();
        const SessionInfo& session = wnd->GetSession();
        EXPECT_EQ(session.deviceName, c.deviceName);
        EXPECT_EQ(session.option, c.option);
        EXPECT_EQ(session.route, c.route);
        EXPECT_EQ(session.hops, c.hops);
        EXPECT_EQ(session.proxyValue, c.proxyValue);
        EXPECT_EQ(wnd->GetLastShowCommand(), c.showCommand);
        EXPECT_TRUE(wnd->IsWindowVisible());
        ui::Rect placed = wnd->GetWindowRect();
        EXPECT_EQ(placed.TopLeft(), ui::Point(0, 0));
        EXPECT_EQ(placed.Width(), 500);
        EXPECT_EQ(placed.Height(), 300);
    }
    EXPECT_TRUE(prompter.Records().empty());
}

// Run still reports the command as handled, which separates a mapped command that does nothing
// from an unmapped one.
TEST_F(MainFrameTest, EmulatedWindowCommandOpensNothing) {
    EXPECT_TRUE(Run(ID_TEST_EMULATED));
    EXPECT_TRUE(Sessions().empty());
    EXPECT_TRUE(CAutoIpAccountingConfigDlg::GetAll().empty());
    EXPECT_TRUE(prompter.Records().empty());
}

// Four commands with a missing file give texts 0 to 3, and one command with a malformed Hop1 gives
// text 4, hence five messages in all.
TEST_F(MainFrameTest, MissingOrFaultyConfigurationOpensNothingAndSaysWhy) {
    frame->SetTestConfigPaths({temp.File("nowhere/termbench.ini")});
    for (unsigned id :
         {ID_TEST_DIRECT, ID_TEST_APPLIANCE_PROXY, ID_TEST_STEP_THROUGH, ID_TEST_AUTO_IP_ACCOUNTING})
        Run(id);
    // Only Hop1 is spoiled, so the message must name that key even though the keys read before it
    // are good.
    frame->SetTestConfigPaths(
        {temp.Write("bad/termbench.ini", TestConfigTextWith("Hop1=127.0.32.11:1", "Hop1=x"))});
    Run(ID_TEST_STEP_THROUGH);

    EXPECT_TRUE(Sessions().empty());
    EXPECT_EQ(frame->GetAccountingDialog(), nullptr);
    auto texts = prompter.MessageTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[0].find("termbench.ini was not found"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(temp.File("nowhere/termbench.ini")), std::string::npos) << texts[0];
    EXPECT_NE(texts[4].find("Hop1 in [Devices] is not an IPv4 address"), std::string::npos) << texts[4];
}

// The search is for the marker "pw-", so the test proves something only while the passwords in the
// fixture's configuration contain it.
TEST_F(MainFrameTest, NoPasswordReachesTracesOrPrompts) {
    for (unsigned id :
         {ID_TEST_DIRECT, ID_TEST_APPLIANCE_PROXY, ID_TEST_STEP_THROUGH, ID_TEST_AUTO_IP_ACCOUNTING})
        Run(id);
    for (const std::string& line : traces)
        EXPECT_EQ(line.find("pw-"), std::string::npos) << line;
    for (CShellpaneFrameWnd* wnd : Sessions()) {
        EXPECT_EQ(wnd->GetWindowText().find("pw-"), std::string::npos);
        for (const std::string& line : wnd->GetSession().Describe())
            EXPECT_EQ(line.find("pw-"), std::string::npos);
    }
}

// The session must have no device name and no route, which shows that the accounting device from
// the configuration is not passed to it. The dialog gets the session as a constructor argument,
// not as its parent window.
TEST_F(MainFrameTest, AccountingTestOpensADefaultSessionAndAShownDialog) {
    ASSERT_TRUE(Run(ID_TEST_AUTO_IP_ACCOUNTING));
    ASSERT_EQ(Sessions().size(), 1u);
    CShellpaneFrameWnd* session = Sessions()[0];
    EXPECT_EQ(session->GetSession().deviceName, "");
    EXPECT_EQ(session->GetSession().route, RouteKind::None);
    EXPECT_EQ(session->GetLastShowCommand(), ui::SW_SHOWNORMAL);
    EXPECT_EQ(session->GetWindowRect(), ui::Rect(0, 0, 500, 300));

    CAutoIpAccountingConfigDlg* dialog = frame->GetAccountingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSessionWnd(), session);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetLastShowCommand(), ui::SW_SHOW);
    EXPECT_EQ(dialog->GetParent(), nullptr);
}

// Both dialogs stay open, but the frame's pointer moves to the second, so the first must remain
// without results, highlight or completion.
TEST_F(MainFrameTest, TwoAccountingTestsLeaveTwoDialogsAndMessagesReachOnlyTheSecond) {
    Run(ID_TEST_AUTO_IP_ACCOUNTING);
    Run(ID_TEST_AUTO_IP_ACCOUNTING);
    auto dialogs = CAutoIpAccountingConfigDlg::GetAll();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(frame->GetAccountingDialog(), dialogs[1]);
    EXPECT_TRUE(dialogs[0]->IsWindowVisible());
    EXPECT_TRUE(dialogs[1]->IsWindowVisible());

    // The stream can live on the stack because the handler only empties it. The names must come
    // from new, since the handlers delete them.
    std::stringstream output("10.0.0.1 10.0.0.2 3 180\n");
    EXPECT_EQ(Send(WM_IPACCT_RESULT, new std::string("r1"), &output), 1);
    EXPECT_EQ(Send(WM_IPACCT_HIGHLIGHT, new std::string("r1"), new std::string("Ethernet0/1")), 1);
    EXPECT_EQ(Send(WM_IPACCT_COMPLETE, nullptr, nullptr), 1);

    EXPECT_TRUE(dialogs[0]->GetResults().Routers().empty());
    EXPECT_EQ(dialogs[0]->GetResults().HighlightedRouter(), "");
    EXPECT_FALSE(dialogs[0]->GetResults().IsComplete());

    ASSERT_NE(dialogs[1]->GetResults().Find("r1"), nullptr);
    // One line of output makes one row, stored under the router name sent with it.
    EXPECT_EQ(dialogs[1]->GetResults().Find("r1")->rows.size(), 1u);
    EXPECT_EQ(dialogs[1]->GetResults().HighlightedInterface(), "Ethernet0/1");
    EXPECT_TRUE(dialogs[1]->GetResults().IsComplete());
    EXPECT_EQ(output.str(), "");
}

// With no dialog there is nobody to save or highlight anything, yet every message must still
// return 1 and the stream must come back empty.
TEST_F(MainFrameTest, MessagesBeforeAnyAccountingTestStillFreeAndEmpty) {
    std::stringstream output("10.0.0.1 10.0.0.2 3 180\n");
    EXPECT_EQ(Send(WM_IPACCT_RESULT, new std::string("r1"), &output), 1);
    EXPECT_EQ(output.str(), "");
    output << "more";
    EXPECT_EQ(output.str(), "more") << "the emptied stream stays usable";
    EXPECT_EQ(Send(WM_IPACCT_HIGHLIGHT, new std::string("r1"), new std::string("Serial0")), 1);
    EXPECT_EQ(Send(WM_IPACCT_HIGHLIGHT, new std::string("r1"), nullptr), 1);
    EXPECT_EQ(Send(WM_IPACCT_COMPLETE, nullptr, nullptr), 1);
    EXPECT_EQ(frame->GetAccountingDialog(), nullptr);
}

// The second message must replace both names. A null interface clears "Serial0" instead of leaving
// it beside the new router "r3".
TEST_F(MainFrameTest, HighlightWithoutInterfaceHighlightsAnEmptyName) {
    Run(ID_TEST_AUTO_IP_ACCOUNTING);
    CAutoIpAccountingConfigDlg* dialog = frame->GetAccountingDialog();
    Send(WM_IPACCT_HIGHLIGHT, new std::string("r2"), new std::string("Serial0"));
    Send(WM_IPACCT_HIGHLIGHT, new std::string("r3"), nullptr);
    EXPECT_EQ(dialog->GetResults().HighlightedRouter(), "r3");
    EXPECT_EQ(dialog->GetResults().HighlightedInterface(), "");
}

// Covers each null in turn. Without a router the output is saved under the empty name, which the
// last check looks up; without a stream nothing is saved; a highlight with neither name still
// returns 1.
TEST_F(MainFrameTest, NullMessageParametersAreHandledSafely) {
    Run(ID_TEST_AUTO_IP_ACCOUNTING);
    std::stringstream output("10.0.0.1 10.0.0.2 3 180\n");
    EXPECT_EQ(Send(WM_IPACCT_RESULT, nullptr, &output), 1);
    EXPECT_EQ(Send(WM_IPACCT_RESULT, new std::string("r1"), nullptr), 1);
    EXPECT_EQ(Send(WM_IPACCT_HIGHLIGHT, nullptr, nullptr), 1);
    EXPECT_EQ(output.str(), "");
    EXPECT_NE(frame->GetAccountingDialog()->GetResults().Find(""), nullptr);
}

} // namespace
