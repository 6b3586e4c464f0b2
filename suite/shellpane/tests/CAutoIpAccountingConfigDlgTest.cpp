#include "shellpane/CAutoIpAccountingConfigDlg.h"

#include <ui/Message.h>
#include <ui/WinApp.h>

#include <QTreeWidget>

#include <sstream>

#include <gtest/gtest.h>

#include "ShellpaneResources.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "tokenfen/ZtParserUtil.h"

namespace {

class CAutoIpAccountingConfigDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        ztparser::ZtParserUtil::createParserResource();
        session = new CShellpaneFrameWnd("r1", 0);
        dialog = new CAutoIpAccountingConfigDlg(nullptr, session);
        ASSERT_TRUE(dialog->Create(nullptr));
        dialog->ShowWindow(ui::SW_SHOW);
    }
    void TearDown() override {
        CAutoIpAccountingConfigDlg::DestroyAll();
        CShellpaneFrameWnd::DestroyAll();
        ui::PumpMessages();
        ztparser::ZtParserUtil::destroyParserResource();
    }
    QTreeWidget* Tree() const { return dialog->GetDlgItemAs<QTreeWidget>(shellpane::IDC_RESULTS); }

    CShellpaneFrameWnd* session = nullptr;
    CAutoIpAccountingConfigDlg* dialog = nullptr;
};

TEST_F(CAutoIpAccountingConfigDlgTest, CreatedModelessForItsSession) {
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "IP Accounting Configuration");
    EXPECT_EQ(dialog->GetSessionWnd(), session);
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_SESSION), "Session - r1");
    EXPECT_FALSE(dialog->GetDlgItem(ui::IDOK)->isEnabled());
    EXPECT_EQ(CAutoIpAccountingConfigDlg::GetAll(), (std::vector<CAutoIpAccountingConfigDlg*>{dialog}));
}

TEST_F(CAutoIpAccountingConfigDlgTest, CollectedResultsAreListedPerRouterWithoutConsumingTheStream) {
    std::stringstream r1(
        "Source Destination Packets Bytes\n10.0.0.1 10.0.0.2 3 180\n10.0.0.1 10.0.0.3 1 60\n");
    std::stringstream r2("10.9.0.1 10.9.0.2 7 420\n");
    dialog->SaveCollectedResult("r1", r1);
    dialog->SaveCollectedResult("r2", r2);
    EXPECT_FALSE(r1.str().empty());

    QTreeWidget* tree = Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_EQ(first->text(0), "r1");
    EXPECT_EQ(first->text(1), "(2 entries)");
    ASSERT_EQ(first->childCount(), 3);
    EXPECT_EQ(first->child(0)->text(0), "10.0.0.1");
    EXPECT_EQ(first->child(0)->text(1), "10.0.0.2");
    EXPECT_EQ(first->child(0)->text(3), "180");
    EXPECT_EQ(first->child(2)->text(0), "Source Destination Packets Bytes");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "r2");
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "(1 entry)");

    // The columns share the control's width, so router names and addresses are readable.
    int inside = tree->width() - 2 * tree->frameWidth();
    EXPECT_GE(tree->columnWidth(0), inside / 3);
    EXPECT_GE(tree->columnWidth(1), inside / 5);
    EXPECT_GE(tree->columnWidth(0), tree->fontMetrics().horizontalAdvance("192.168.100.100") + 20);
}

TEST_F(CAutoIpAccountingConfigDlgTest, HighlightMarksTheRouterAndNamesTheInterface) {
    std::stringstream r1("10.0.0.1 10.0.0.2 3 180\n");
    dialog->SaveCollectedResult("r1", r1);
    dialog->HighLightCurRouInter("r1", "Ethernet0/1");
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    EXPECT_TRUE(Tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_CURRENT), "Current router: r1   Interface: Ethernet0/1");
    dialog->HighLightCurRouInter("r2", "");
    EXPECT_FALSE(Tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_CURRENT), "Current router: r2   Interface: (none)");
}

TEST_F(CAutoIpAccountingConfigDlgTest, CompletionEnablesClosing) {
    dialog->SetControlAtComplete();
    EXPECT_TRUE(dialog->GetResults().IsComplete());
    EXPECT_EQ(dialog->GetDlgItemText(shellpane::IDC_STATE), "IP accounting configuration complete.");
    EXPECT_TRUE(dialog->ClickButton(ui::IDOK));
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(CAutoIpAccountingConfigDlgTest, AClosedSessionReadsAsNone) {
    ui::SendMessage(session, ui::WM_CLOSE);
    ui::PumpMessages();
    EXPECT_EQ(dialog->GetSessionWnd(), nullptr);
    std::stringstream r1("10.0.0.1 10.0.0.2 3 180\n");
    dialog->SaveCollectedResult("r1", r1);
    EXPECT_NE(dialog->GetResults().Find("r1"), nullptr);
}

} // namespace
