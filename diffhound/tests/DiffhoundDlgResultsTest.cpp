// The dialog's results list, its progress while a run goes, Cancel, and the case summary window.
#include "CDiffhoundDlg.h"
#include "diffhound_resources/DiffhoundResources.h"
#include "support/CaseFiles.h"
#include "support/DialogFixture.h"

#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The tests compare this with the full list of message boxes, so an additional box during a run
// would fail them too. A cancelled run is expected to end with the same text.
constexpr char kOver[] = "Flooding and RouteTable compare is over!";

// Three cases: a equal, b differing in one route of R1, c without live tables.
void writeThreeCases(const TempFolder& dir) {
    writeTwoRouterCase(dir, "cat/G/a");
    writeTwoRouterCase(dir, "cat/G/b");
    dir.Write("cat/G/b/RoutingTable/R1$live.txt",
              tableFile({row("Connected", "1.1.1.1", "255.255.255.255", 0, 0, "Lo0"),
                         row("Connected", "10.0.12.0", "255.255.255.0", 0, 0, "Gi0/0")}));
    writeTwoRouterCase(dir, "cat/G/c");
    std::filesystem::remove_all(dir.File("cat/G/c/RoutingTable"));
}

// The rows of the results list as "group | case | outcome".
std::vector<std::string> listedRows(ui::Dialog& d) {
    std::vector<std::string> rows;
    // The texts are copied into plain strings, so the rows can still be checked after the dialog
    // and its list have gone.
    auto* list = d.GetDlgItemAs<QTreeWidget>(IDC_LIST_RESULTS);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back((item->text(0) + " | " + item->text(1) + " | " + item->text(2)).toStdString());
    }
    return rows;
}

// Shows the dialog for real, so that the mouse reaches it through its window.
void showForReal(ui::Dialog& d) {
    // The order matters: a widget may have no window handle until it has been shown.
    d.GetWidget()->show();
    // A failed ASSERT returns from this helper only; the calling lambda carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.GetWidget()->windowHandle()));
}

// Clicks (or double-clicks) the point `at` of `widget` through its window.
void mouseOn(QWidget* widget, QPoint at, bool twice = false) {
    // The QTest calls on a window take window coordinates. For a widget placed at (100, 40) in its
    // window, the point (5, 5) becomes (105, 45).
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    if (twice)
        QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

void saveScreenshot(ui::Wnd& wnd, const std::string& name) {
    // SUITE_BINARY_DIR has to be a string literal, because it is joined to the slash by literal
    // concatenation. The result of save is not checked, so the picture has no influence on the
    // test's outcome.
    wnd.GetWidget()->grab().save(QString::fromStdString(SUITE_BINARY_DIR "/" + name));
}

class DiffhoundDlgResultsTest : public DialogFixture {};

} // namespace

TEST_F(DiffhoundDlgResultsTest, ListsEveryCaseAfterTheRunAndOpensASummaryOnDoubleClick) {
    writeThreeCases(dir);
    std::vector<std::string> rows;
    std::string totals, summaryCaption, summaryText;
    // Both answers are queued before DoModal, which is when they run. They fill locals captured by
    // reference, so these must be declared outside the lambdas and are checked once the dialogs
    // have closed.
    prompter.AnswerDialog([&](ui::Dialog& d) {
        showForReal(d);
        EXPECT_TRUE(listedRows(d).empty());
        // The run is complete when this click returns, which is why the rows and totals can be
        // read on the next lines.
        ASSERT_TRUE(d.ClickButton(ui::IDOK));
        rows = listedRows(d);
        totals = d.GetDlgItemText(IDC_STATIC_TOTALS);
        saveScreenshot(d, "diffhound-results.png");
        auto* list = d.GetDlgItemAs<QTreeWidget>(IDC_LIST_RESULTS);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        // Row 1 is b, the differing case. visualItemRect gives viewport coordinates, so the click
        // is mapped from the viewport; mapped from the list itself, the header would shift it.
        mouseOn(list->viewport(), list->visualItemRect(list->topLevelItem(1)).center(), true);
        d.ClickButton(ui::IDCANCEL);
    });
    // Answers the summary window that the double click opens while the first lambda is still
    // running.
    prompter.AnswerDialog([&](ui::Dialog& summary) {
        summaryCaption = summary.GetWindowText();
        summaryText = summary.GetDlgItemText(IDC_EDIT_SUMMARY);
        saveScreenshot(summary, "diffhound-case-summary.png");
        summary.ClickButton(ui::IDOK);
    });
    CDiffhoundDlg dlg(nullptr, dir.File("cat"));
    dlg.DoModal();

    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{kOver}));
    EXPECT_EQ(totals, "3 cases: 1 equal, 1 differ, 1 not compared");
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "G | a | equal",
                        "G | b | differs: 1 route(s) on 1 router(s)",
                        "G | c | not compared: no simulated routing table has a live partner (are the "
                        "configurations and the live tables there and readable?)",
                    }));
    EXPECT_EQ(summaryCaption, "Case summary of G/b");
    // The window must show the case's summary file unchanged, not a text of its own.
    EXPECT_EQ(summaryText, dir.Read("cat/G/b/bSummary.txt"));
    EXPECT_NE(summaryText.find("Fail to compare"), std::string::npos);
}

// Presses Cancel through the window while the first case is flooded, and notes what the window showed.
class CancelledDlg : public CDiffhoundDlg {
public:
    using CDiffhoundDlg::CDiffhoundDlg;
    // Called from within the run, once for each case being loaded. The first call presses Cancel
    // and then still goes on to the base class, so the case in hand is finished and the request
    // takes effect before the next one.
    GlobalNetworkInfo* LoadCaseNetwork(const std::string& casePath) override {
        if (loads++ == 0) {
            // The state is noted before the click, so it shows the running dialog and not one
            // already reacting to Cancel.
            progressText = GetDlgItemText(IDC_STATIC_PROGRESS);
            saveScreenshot(*this, "diffhound-running.png");
            startEnabled = GetDlgItem(ui::IDOK)->isEnabled();
            QWidget* cancel = GetDlgItem(IDC_BUTTON_CANCEL);
            mouseOn(cancel, cancel->rect().center());
        }
        return CDiffhoundDlg::LoadCaseNetwork(casePath);
    }
    int loads = 0;
    std::string progressText;
    // Starts as the opposite of what the test expects, so the check can only pass if the override
    // really ran.
    bool startEnabled = true;
};

TEST_F(DiffhoundDlgResultsTest, CancelStopsTheRunAfterTheCaseBeingFlooded) {
    writeThreeCases(dir);
    std::vector<std::string> rows;
    std::string totals;
    bool cancelEnabledAfter = true;
    prompter.AnswerDialog([&](ui::Dialog& d) {
        // The override clicks through the native window, so the dialog must be on screen before
        // the run starts.
        showForReal(d);
        ASSERT_TRUE(d.ClickButton(ui::IDOK));
        rows = listedRows(d);
        totals = d.GetDlgItemText(IDC_STATIC_TOTALS);
        cancelEnabledAfter = d.GetDlgItem(IDC_BUTTON_CANCEL)->isEnabled();
        // Cancel stops the run and leaves the dialog open; it takes the separate IDCANCEL below to
        // close it.
        EXPECT_FALSE(d.IsEnded());
        d.ClickButton(ui::IDCANCEL);
    });
    CancelledDlg dlg(nullptr, dir.File("cat"));
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);

    EXPECT_EQ(dlg.loads, 1);
    // The count is of finished cases, so it is still 0 while the first of the three is being
    // worked on.
    EXPECT_EQ(dlg.progressText, "Flooding, 0 of 3 cases done: G/a");
    EXPECT_FALSE(dlg.startEnabled);
    EXPECT_FALSE(cancelEnabledAfter);
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{kOver}));
    // The cases not reached count as not compared, so 1 + 0 + 2 still gives 3. The route missing
    // in b goes unnoticed because b was never compared.
    EXPECT_EQ(totals, "3 cases: 1 equal, 0 differ, 2 not compared (cancelled)");
    EXPECT_EQ(rows, (std::vector<std::string>{"G | a | equal",
                                              "G | b | not compared: the run stopped before this case",
                                              "G | c | not compared: the run stopped before this case"}));
    // No folder of simulated tables shows that b was not even started, rather than worked on and
    // then dropped.
    EXPECT_FALSE(std::filesystem::exists(dir.File("cat/G/b/SimulationRoutingTable")));
    EXPECT_NE(dir.Read("cat/SummaryResult.txt").find("****** b ****** the run stopped before this case\n"),
              std::string::npos);
}

TEST_F(DiffhoundDlgResultsTest, FolderWithoutCasesIsNamedAndNothingRuns) {
    // The folder exists and is not empty, but holds only a loose file, so this is a different
    // message from the one for a missing folder.
    dir.Write("cat/notes.txt", "no case here");
    prompter.AnswerDialog([&](ui::Dialog& d) {
        d.ClickButton(ui::IDOK);
        d.ClickButton(ui::IDCANCEL);
    });
    CDiffhoundDlg dlg(nullptr, dir.File("cat"));
    dlg.DoModal();
    EXPECT_EQ(prompter.MessageTexts(),
              (std::vector<std::string>{"The catalogue folder " + dir.File("cat") + " holds no case."}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("cat/SummaryResult.txt")));
}
