/*
 * Runs a catalogue without a window and reports the result as text. runCatalogueFromCommandLine
 * checks the folder, lets a CatalogueRun flood and then compare, and passes each entry of its
 * caseOutcomes to reportCase before printing the closing counts. The exit code comes from the
 * verdicts counted here; the number CompareCatalogue returns serves only to detect failure.
 */
#include "CommandLineRun.h"

#include "CatalogueRun.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {

// "<group>/<case>", the case's place in the catalogue.
std::string caseName(const std::string& catalogueDir, const std::string& casePath) {
    // The added 1 skips the slash after the folder: with "cat" and "cat/g1/c2" the text starts at
    // 4 and gives "g1/c2". The minimum keeps substr from throwing when casePath is shorter than
    // that.
    return casePath.substr(std::min(casePath.size(), catalogueDir.size() + 1));
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Why nothing of a case was compared, or which tables could not be read.
std::string notComparedReason(const CaseOutcome& outcome) {
    // The order matters: an unwritten summary is named even when tables could not be read either.
    if (!outcome.summaryWritten)
        return "its summary file cannot be written";
    if (!outcome.unreadTables.empty())
        return "cannot read " + joined(outcome.unreadTables);
    return "no simulated routing table has a live partner (are the configurations and the live tables there "
           "and readable?)";
}

void reportCase(const std::string& catalogueDir, const CaseOutcome& outcome, std::ostream& out) {
    out << caseName(catalogueDir, outcome.casePath) << ": ";
    const std::string routers =
        std::to_string(outcome.comparedRouters.size()) + " router(s) compared" +
        (outcome.comparedRouters.empty() ? "" : " (" + joined(outcome.comparedRouters) + ")");
    switch (outcome.verdict()) {
    case CaseOutcome::Verdict::Equal:
        out << "equal; " << routers << '\n';
        break;
    case CaseOutcome::Verdict::Differs:
        out << "differs; " << routers << ", " << outcome.differingRouteCount << " route(s) differ"
            << (outcome.unreadTables.empty() ? "" : "; cannot read " + joined(outcome.unreadTables)) << '\n';
        for (const std::string& route : outcome.differingRoutes)
            out << "    " << route << '\n';
        // The count may exceed the routes held: 25 counted with 20 held prints "... and 5 more".
        // The test also keeps the subtraction from going below zero.
        if (outcome.differingRouteCount > outcome.differingRoutes.size())
            out << "    ... and " << outcome.differingRouteCount - outcome.differingRoutes.size()
                << " more in the case summary\n";
        break;
    case CaseOutcome::Verdict::NotCompared:
        out << "not compared: " << notComparedReason(outcome)
            << (outcome.comparedRouters.empty() ? "" : "; " + routers) << '\n';
        break;
    }
}

} // namespace

int runCatalogueFromCommandLine(const std::string& catalogueDir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined also ends here.
    if (!std::filesystem::is_directory(catalogueDir, ec)) {
        err << "diffhound: the catalogue folder " << catalogueDir << " does not exist\n";
        return 2;
    }
    CatalogueRun run;
    run.catalogueDir = catalogueDir;
    run.FloodCatalogue();
    const int failing = run.CompareCatalogue();
    // A negative result ends the run before any case is reported.
    if (failing < 0) {
        err << "diffhound: cannot write " << catalogueDir << "/SummaryResult.txt\n";
        return 1;
    }
    int differ = 0, notCompared = 0;
    for (const CaseOutcome& outcome : run.caseOutcomes) {
        reportCase(catalogueDir, outcome, out);
        differ += outcome.verdict() == CaseOutcome::Verdict::Differs;
        notCompared += outcome.verdict() == CaseOutcome::Verdict::NotCompared;
    }
    out << "catalogue summary: " << catalogueDir << "/SummaryResult.txt\n"
        << differ << " of " << run.caseOutcomes.size() << " cases differ, " << notCompared
        << " not compared\n";
    out.flush();
    return differ + notCompared == 0 ? 0 : 1;
}
