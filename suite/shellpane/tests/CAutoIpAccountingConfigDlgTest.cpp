/*
 * Tests the IP accounting dialog from two sides. The fixture opens it on a session whose device
 * stays silent and calls its methods directly, which checks the window, the result tree, the
 * highlighting and the closing one at a time. The last test lets a real run work against a lab
 * Telnet device, with a main window that relays the run's messages to the dialog and records their
 * order. Both set up the application, the settings and the parser resource before creating
 * windows, and release the parser resource last.
 */
#include "shellpane/CAutoIpAccountingConfigDlg.h"

#include <ui/FrameWnd.h>
#include <ui/Message.h>
#include <ui/WinApp.h>

#include <QTreeWidget>

#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "ShellpaneResources.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/IpAccountingMessages.h"
#include "shellpane/ShellpaneSettings.h"
#include "shellpane_lab/LabTelnetDevice.h"
#include "shellpane_lab/LabWait.h"
#include "shellpane_lab/SilentPort.h"
#include "tokenfen/ZtParserUtil.h"

namespace {

class CAutoIpAccountingConfigDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        shellpane::ShellpaneSettings::Use({});
        ztparser::ZtParserUtil::createParserResource();
        // A device that never answers: the run stays in progress while the dialog is looked at.
        session = new CShellpaneFrameWnd("r1", 0, {silent.Endpoint(), {"labtest", "lab-test-only"}});
        // The dialog is tied to this session, so the session window has to be created first.
        dialog = new CAutoIpAccountingConfigDlg(nullptr, session);
        ASSERT_TRUE(dialog->Create(nullptr));
        dialog->ShowWindow(ui::SW_SHOW);
    }
    void TearDown() override {
        // Dialogs go before the sessions they refer to, and the messages still queued are handled
        // before the parser resource is released.
        CAutoIpAccountingConfigDlg::DestroyAll();
        CShellpaneFrameWnd::DestroyAll();
        ui::PumpMessages();
        ztparser::ZtParserUtil::destroyParserResource();
    }
    QTreeWidget* Tree() const { return dialog->GetDlgItemAs<QTreeWidget>(shellpane::IDC_RESULTS); }

    // Being a member, the port outlives TearDown and so stays there until the windows have been
    // destroyed.
    shellpane::lab::SilentPort silent;
    CShellpaneFrameWnd* session = nullptr;
    CAutoIpAccountingConfigDlg* dialog = nullptr;
};

TEST_F(CAutoIpAccountingConfigDlgTest, CreatedModelessForItsSession) {
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "IP Accounting Configuration");
    EXPECT_EQ(dialog->GetSessionWnd(), session);
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_SESSION), "Session - r1");
    // The run is still waiting for the device, so the dialog cannot be closed with OK yet.
    EXPECT_FALSE(dialog->GetDlgItem(ui::IDOK)->isEnabled());
    EXPECT_EQ(CAutoIpAccountingConfigDlg::GetAll(), (std::vector<CAutoIpAccountingConfigDlg*>{dialog}));
}

TEST_F(CAutoIpAccountingConfigDlgTest, CollectedResultsAreListedPerRouterWithoutConsumingTheStream) {
    // Two entries below a heading line: the heading must not be counted as an entry, although it
    // stays visible in the tree.
    std::stringstream r1(
        "Source Destination Packets Bytes\n10.0.0.1 10.0.0.2 3 180\n10.0.0.1 10.0.0.3 1 60\n");
    // No heading here, and a single entry, which checks the singular wording.
    std::stringstream r2("10.9.0.1 10.9.0.2 7 420\n");
    dialog->SaveCollectedResult("r1", r1);
    dialog->SaveCollectedResult("r2", r2);
    EXPECT_FALSE(r1.str().empty());

    QTreeWidget* tree = Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_EQ(first->text(0), "r1");
    EXPECT_EQ(first->text(1), "(2 entries)");
    // Two parsed entries come first, and the line that is not an entry is listed after them as the
    // third child.
    ASSERT_EQ(first->childCount(), 3);
    EXPECT_EQ(first->child(0)->text(0), "10.0.0.1");
    EXPECT_EQ(first->child(0)->text(1), "10.0.0.2");
    // Column 3 holds the bytes; the 180 comes from the first row of r1.
    EXPECT_EQ(first->child(0)->text(3), "180");
    EXPECT_EQ(first->child(2)->text(0), "Source Destination Packets Bytes");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "r2");
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "(1 entry)");

    // The columns share the control's width, so router names and addresses are readable.
    int inside = tree->width() - 2 * tree->frameWidth();
    // The limits are shares of the width inside the frame: with 600 pixels inside, the first
    // column needs at least 200 and the second at least 120.
    EXPECT_GE(tree->columnWidth(0), inside / 3);
    EXPECT_GE(tree->columnWidth(1), inside / 5);
    // Independent of the window's width, a long IPv4 address must fit with 20 pixels to spare.
    EXPECT_GE(tree->columnWidth(0), tree->fontMetrics().horizontalAdvance("192.168.100.100") + 20);
}

TEST_F(CAutoIpAccountingConfigDlgTest, HighlightMarksTheRouterAndNamesTheInterface) {
    std::stringstream r1("10.0.0.1 10.0.0.2 3 180\n");
    dialog->SaveCollectedResult("r1", r1);
    dialog->HighLightCurRouInter("r1", "Ethernet0/1");
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    EXPECT_TRUE(Tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_CURRENT), "Current router: r1   Interface: Ethernet0/1");
    // r2 has no result in the tree, yet moving to it must take the bold mark off r1; the empty
    // interface name is shown as "(none)".
    dialog->HighLightCurRouInter("r2", "");
    EXPECT_FALSE(Tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_CURRENT), "Current router: r2   Interface: (none)");
}

TEST_F(CAutoIpAccountingConfigDlgTest, CompletionEnablesClosing) {
    // Called directly in place of the completion message, as this run never gets an answer.
    dialog->SetControlAtComplete();
    EXPECT_TRUE(dialog->GetResults().IsComplete());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_STATE), "IP accounting configuration complete.");
    EXPECT_TRUE(dialog->ClickButton(ui::IDOK));
    // The click hides the window; TearDown destroys the dialog object.
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(CAutoIpAccountingConfigDlgTest, AClosedSessionReadsAsNone) {
    // The session is closed while the dialog still refers to it; pumping lets the close finish
    // before the dialog is asked.
    ui::SendMessage(session, ui::WM_CLOSE);
    ui::PumpMessages();
    EXPECT_EQ(dialog->GetSessionWnd(), nullptr);
    std::stringstream r1("10.0.0.1 10.0.0.2 3 180\n");
    dialog->SaveCollectedResult("r1", r1);
    // Results arriving after the session has gone must still be stored, because saving them does
    // not depend on the session window.
    EXPECT_NE(dialog->GetResults().Find("r1"), nullptr);
}

// A host's main window as Termbench's: it relays the accounting messages to the dialog and notes their order.
class RelayFrame : public ui::FrameWnd {
public:
    // Holds a reference to the caller's pointer, since the frame is built before the dialog
    // exists; the pointer must be set before the first message is relayed.
    explicit RelayFrame(CAutoIpAccountingConfigDlg*& dialogArg) : dialog(dialogArg) {
        MapMessage(WM_IPACCT_HIGHLIGHT, [this](ui::WPARAM w, ui::LPARAM l) {
            // Both strings are handed over with the message, so the unique_ptrs free them here.
            // The interface name may be null, which is recorded as "-" and passed on as an empty
            // name.
            std::unique_ptr<std::string> router(reinterpret_cast<std::string*>(w));
            std::unique_ptr<std::string> name(reinterpret_cast<std::string*>(l));
            order.push_back("highlight " + *router + " " + (name ? *name : "-"));
            dialog->HighLightCurRouInter(*router, name ? *name : "");
            return ui::LRESULT(1);
        });
        MapMessage(WM_IPACCT_RESULT, [this](ui::WPARAM w, ui::LPARAM l) {
            std::unique_ptr<std::string> router(reinterpret_cast<std::string*>(w));
            order.push_back("result " + *router);
            // Only the router's name is owned here. The stream is borrowed for the duration of the
            // call and must not be deleted.
            dialog->SaveCollectedResult(*router, *reinterpret_cast<std::stringstream*>(l));
            return ui::LRESULT(1);
        });
        MapMessage(WM_IPACCT_COMPLETE, [this](ui::WPARAM, ui::LPARAM) {
            order.push_back("complete");
            dialog->SetControlAtComplete();
            return ui::LRESULT(1);
        });
    }
    CAutoIpAccountingConfigDlg*& dialog;
    std::vector<std::string> order;
};

TEST(AccountingRunTest, TheRunCollectsOverTheSessionAndReportsToTheMainWindowInOrder) {
    ui::EnsureQApplication();
    shellpane::ShellpaneSettings::Use({});
    ztparser::ZtParserUtil::createParserResource();
    const shellpane::Login login{"labtest", "lab-test-only"};
    shellpane::lab::LabTelnetDevice device("127.0.31.30", 0,
                                           shellpane::lab::RouterProfile::Named("r1", "127.0.31.30"), login);
    std::string error;
    // Started before the session is created, because the session connects to the endpoint that the
    // device reports.
    ASSERT_TRUE(device.Start(error)) << error;
    ui::WinApp app;
    CAutoIpAccountingConfigDlg* dialog = nullptr;
    auto* frame = new RelayFrame(dialog);
    ASSERT_TRUE(frame->CreateFrame("host"));
    // The run reports to the application's main window, so the relay has to be in place before the
    // dialog is created.
    app.m_pMainWnd = frame;

    // The session gets no name of its own, so the "r1" expected in the messages below cannot have
    // come from it.
    auto* session = new CShellpaneFrameWnd("", 0, {device.Endpoint(), login});
    session->ShowWindow(ui::SW_SHOWNORMAL);
    dialog = new CAutoIpAccountingConfigDlg(nullptr, session);
    ASSERT_TRUE(dialog->Create(nullptr));
    // Waits for the relayed completion; if it never comes, the failure shows the dialog's state
    // text.
    ASSERT_TRUE(shellpane::lab::WaitUntil([&] { return dialog->GetResults().IsComplete(); }))
        << dialog->GetDlgItemText(shellpane::IDC_STATE);
    // The comparison is exact, so a missing, repeated or reordered message fails the test:
    // highlight, then result, then completion.
    EXPECT_EQ(frame->order, (std::vector<std::string>{"highlight r1 Ethernet0/0", "result r1", "complete"}));
    const shellpane::RouterResult* r1 = dialog->GetResults().Find("r1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->rows.size(), 2u);
    EXPECT_EQ(r1->rows[0].packets, 42u);
    EXPECT_TRUE(dialog->GetDlgItem(ui::IDOK)->isEnabled());
    // The command must have reached the device ending in a carriage return, as a user would type
    // it.
    EXPECT_NE(device.Received().find("show ip accounting\r"), std::string::npos);

    // A run that cannot connect ends with its reason and Close enabled.
    auto* unreachable = new CShellpaneFrameWnd("", 0, {"127.0.0.1:1", login});
    // Kept apart from `dialog`, through which the frame relays; this run's failure is read from
    // its own controls.
    auto* failed = new CAutoIpAccountingConfigDlg(nullptr, unreachable);
    ASSERT_TRUE(failed->Create(nullptr));
    ASSERT_TRUE(shellpane::lab::WaitUntil([&] { return failed->GetDlgItem(ui::IDOK)->isEnabled(); }));
    // The part after the prefix is the sentence that TcpConnect.cpp builds for ECONNREFUSED.
    EXPECT_EQ(failed->GetDlgItemText(shellpane::IDC_STATE),
              "IP accounting failed: Connection refused by 127.0.0.1:1.");

    frame->DestroyWindow();
    // Cleared right after the frame is destroyed, so the application does not keep a pointer to a
    // dead window during the remaining cleanup.
    app.m_pMainWnd = nullptr;
    CAutoIpAccountingConfigDlg::DestroyAll();
    CShellpaneFrameWnd::DestroyAll();
    ui::PumpMessages();
    ztparser::ZtParserUtil::destroyParserResource();
}

} // namespace
