#include "CommandLineRun.h"

#include "CatalogueRun.h"
#include "JUnitReport.h"
#include "ProgressLine.h"
#include "ReplacementStream.h"
#include "ResultsJson.h"
#include "StopSignals.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// Route lines a differing case shows in the text report unless every line is asked for.
constexpr size_t kShownRouteLines = 20;
// The exit status of a run stopped by SIGINT or SIGTERM (as a shell reports a process ended by SIGINT).
constexpr int kStoppedStatus = 130;

void reportRouteLines(const CaseOutcome& outcome, size_t maxLines, std::ostream& out) {
    size_t shown = 0;
    for (const CaseOutcome::DifferingRouter& router : outcome.differingRouters)
        for (size_t i = 0; i < router.lines.size() && shown < maxLines; ++i, ++shown)
            out << "    " << router.lines[i] << '\n';
    if (outcome.differingRoutes > shown)
        out << "    ... and " << outcome.differingRoutes - shown << " more\n";
}

void reportCase(const CaseOutcome& outcome, size_t maxLines, std::ostream& out) {
    out << outcome.group << "/" << outcome.name << ": ";
    const std::string routers =
        std::to_string(outcome.comparedRouters.size()) + " router(s) compared" +
        (outcome.comparedRouters.empty() ? "" : " (" + JoinWords(outcome.comparedRouters) + ")");
    switch (outcome.verdict()) {
    case CaseOutcome::Verdict::Equal:
        out << "equal; " << routers << '\n';
        break;
    case CaseOutcome::Verdict::Differs:
        out << "differs; " << routers << ", " << outcome.differingRoutes << " route(s) differ"
            << (outcome.unreadTables.empty() ? "" : "; cannot read " + JoinWords(outcome.unreadTables))
            << '\n';
        reportRouteLines(outcome, maxLines, out);
        break;
    case CaseOutcome::Verdict::NotCompared:
        out << "not compared: " << outcome.notComparedReason()
            << (outcome.comparedRouters.empty() ? "" : "; " + routers) << '\n';
        break;
    }
}

// Hands the run's progress to the progress line and its findings to the JSON report as they come, and
// stops the run on SIGINT or SIGTERM.
class CommandLineListener : public RunListener {
public:
    CommandLineListener(ProgressLine* progressLine, ResultsJson* results)
        : line(progressLine), json(results) {}

    void OnProgress(const RunProgress& progress) override {
        if (line)
            line->Show(progress);
    }
    void OnRouterDiffers(const CaseOutcome&, const RouterFindings& findings) override {
        if (json)
            json->RouterDiffers(findings);
    }
    void OnCaseCompared(const CaseOutcome& outcome) override {
        if (json)
            json->CaseCompared(outcome);
    }
    bool StopRequested() override { return StopSignals::Received(); }

private:
    ProgressLine* line;
    ResultsJson* json;
};

std::string closingLine(const CatalogueRun& run) {
    const VerdictCounts counts = CountVerdicts(run.caseOutcomes);
    const std::string all = std::to_string(run.caseOutcomes.size());
    const std::string totals = std::to_string(counts.differ) + " of " + all + " cases differ, " +
                               std::to_string(counts.notCompared) + " not compared";
    if (!run.Stopped())
        return totals;
    const auto done = std::count_if(run.caseOutcomes.begin(), run.caseOutcomes.end(),
                                    [](const CaseOutcome& outcome) { return !outcome.notReached; });
    return "stopped after " + std::to_string(done) + " of " + all + " cases; " + totals;
}

std::string suiteName(const CommandLineRunOptions& options) {
    return "diffhound " + options.catalogueDir +
           (options.shardCount > 1
                ? " shard " + std::to_string(options.shardIndex) + "/" + std::to_string(options.shardCount)
                : "");
}

// The text or JUnit report of a finished run; with --quiet, no case lines on standard output.
void writeReport(const CatalogueRun& run, const CommandLineRunOptions& options, bool reportOnOut,
                 std::ostream& report) {
    if (options.format == CommandLineRunOptions::Format::JUnit)
        return WriteJUnitReport(run.caseOutcomes, suiteName(options), report);
    if (options.quiet && reportOnOut)
        return;
    for (const CaseOutcome& outcome : run.caseOutcomes)
        reportCase(outcome, options.verbose ? SIZE_MAX : kShownRouteLines, report);
    report << "catalogue summary: " << run.catalogueDir << "/SummaryResult.txt\n";
}

} // namespace

int runCatalogueFromCommandLine(const CommandLineRunOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& catalogueDir = options.catalogueDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(catalogueDir, ec)) {
        err << "diffhound: the catalogue folder " << catalogueDir << " does not exist\n";
        return 2;
    }
    const size_t catalogueCases = listCases(catalogueDir).size();
    if (catalogueCases == 0) {
        err << "diffhound: the catalogue folder " << catalogueDir
            << " holds no case (a case is a folder GROUP/CASE in it)\n";
        return 2;
    }
    std::optional<ReplacementStream> file;
    if (!options.outputFile.empty() && !file.emplace(options.outputFile)) {
        err << "diffhound: cannot write " << options.outputFile << "\n";
        return 2;
    }
    std::ostream& report = file ? *file : out;
    const bool reportOnOut = !file;
    std::ostream& closing = reportOnOut && options.format != CommandLineRunOptions::Format::Text ? err : out;

    CatalogueRun run;
    run.catalogueDir = catalogueDir;
    run.shardIndex = options.shardIndex;
    run.shardCount = options.shardCount;
    run.linesKeptPerRouter = options.verbose ? SIZE_MAX : kShownRouteLines;
    std::optional<ResultsJson> json;
    if (options.format == CommandLineRunOptions::Format::Json)
        json.emplace(report).Begin({catalogueDir, catalogueCases, options.shardIndex, options.shardCount});
    std::optional<ProgressLine> line;
    if (options.progressLine && !options.quiet)
        line.emplace(err);
    CommandLineListener listener(line ? &*line : nullptr, json ? &*json : nullptr);
    run.listener = &listener;
    const StopSignals signals;
    run.FloodCatalogue();
    const int failing = run.CompareCatalogue();
    if (line)
        line->Clear();

    int status = 0;
    if (failing < 0) {
        err << "diffhound: cannot write " << catalogueDir << "/SummaryResult.txt\n";
        status = 1;
    }
    if (json)
        json->End(run.Stopped());
    else
        writeReport(run, options, reportOnOut, report);
    report.flush();
    if (file && !file->Commit()) {
        err << "diffhound: cannot write " << options.outputFile << "\n";
        status = 1;
    }
    closing << closingLine(run) << '\n';
    closing.flush();
    if (run.Stopped())
        return kStoppedStatus;
    return CountVerdicts(run.caseOutcomes).equal == run.caseOutcomes.size() ? status : 1;
}
