// The results of the last run in the dialog: the totals line, the list of cases and their summaries.
#include "CCaseSummaryDlg.h"
#include "CDiffhoundDlg.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <QTreeWidget>

namespace {

// The differing text carries both counts, for example "differs: 12 route(s) on 2 router(s)"; a
// case that was not compared shows its reason instead.
std::string outcomeText(const CaseOutcome& outcome) {
    switch (outcome.verdict()) {
    case CaseOutcome::Verdict::Equal:
        return "equal";
    case CaseOutcome::Verdict::Differs:
        return "differs: " + std::to_string(outcome.differingRoutes) + " route(s) on " +
               std::to_string(outcome.differingRouters.size()) + " router(s)";
    case CaseOutcome::Verdict::NotCompared:
        return "not compared: " + outcome.notComparedReason();
    }
    // Reached only when the verdict is none of the three enumerators; the result cell is then
    // blank.
    return {};
}

// The first number counts every outcome, including the cases a cancelled run did not reach,
// because CompareCatalogue appends an outcome for those too.
std::string totalsText(const std::vector<CaseOutcome>& outcomes, bool stopped) {
    const VerdictCounts counts = CountVerdicts(outcomes);
    return std::to_string(outcomes.size()) + " cases: " + std::to_string(counts.equal) + " equal, " +
           std::to_string(counts.differ) + " differ, " + std::to_string(counts.notCompared) +
           " not compared" + (stopped ? " (cancelled)" : "");
}

} // namespace

// Rows are added in the order of caseOutcomes, one for each outcome, so a row number is also an
// index into that vector. OpenCaseSummary relies on this; sorting or filtering the list would make
// it open the wrong case.
void CDiffhoundDlg::showResults() {
    SetDlgItemText(IDC_STATIC_TOTALS, totalsText(caseOutcomes, Stopped()));
    auto* list = GetDlgItemAs<QTreeWidget>(IDC_LIST_RESULTS);
    list->clear();
    size_t done = 0;
    for (const CaseOutcome& outcome : caseOutcomes) {
        const QString text = QString::fromStdString(outcomeText(outcome));
        auto* item = new QTreeWidgetItem(
            {QString::fromStdString(outcome.group), QString::fromStdString(outcome.name), text});
        // Only the first two columns are fitted to their content below, so the tooltip keeps a
        // long outcome readable.
        item->setToolTip(2, text);
        list->addTopLevelItem(item);
        // Adds 1 for a case the run reached and 0 otherwise; with 5 outcomes of which 2 were not
        // reached, the line says "3 of 5 cases".
        done += !outcome.notReached;
    }
    const std::string cases = std::to_string(done) + " of " + std::to_string(caseOutcomes.size()) + " cases";
    SetDlgItemText(IDC_STATIC_PROGRESS,
                   Stopped() ? "Cancelled after " + cases : "Flooded and compared " + cases);
    for (int column = 0; column < 2; ++column)
        list->resizeColumnToContents(column);
}

void CDiffhoundDlg::clearResults() {
    SetDlgItemText(IDC_STATIC_TOTALS, "");
    GetDlgItemAs<QTreeWidget>(IDC_LIST_RESULTS)->clear();
}

void CDiffhoundDlg::OpenCaseSummary(int row) {
    if (row < 0 || static_cast<size_t>(row) >= caseOutcomes.size())
        return;
    const CaseOutcome& outcome = caseOutcomes[static_cast<size_t>(row)];
    // The path must match the one CompareCase writes: case K in group G has its summary at
    // G/K/KSummary.txt.
    CCaseSummaryDlg summary(this, outcome.group + "/" + outcome.name,
                            outcome.casePath + "/" + outcome.name + "Summary.txt");
    summary.DoModal();
}
