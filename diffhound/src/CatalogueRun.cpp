/*
 * Drives a run in two passes over the same list of cases: FloodCatalogue loads, floods and drops
 * one model at a time, then CompareCatalogue appends one outcome per case and writes the summary.
 * The passes share casesFlooded and stopped, which tell the comparison how far an interrupted
 * flood got. The listener is asked about stopping only between cases.
 */
#include "CatalogueRun.h"

#include "CaseNetwork.h"
#include "CatalogueListing.h"
#include "RunListener.h"
#include "basalt/GetCurrBaselineInfo.h"
#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"

// Constructor and destructor are defined here because the header only forward-declares the model
// and graph types, and the unique_ptr members need them complete to delete them.
CatalogueRun::CatalogueRun() = default;

CatalogueRun::~CatalogueRun() {
    dropCaseModel();
}

void CatalogueRun::FloodCatalogue() {
    const std::vector<CatalogueCase> cases = RunCases();
    stopped = false;
    casesFlooded = 0;
    progress = {RunProgress::Phase::Flooding, 0, cases.size(), {}, 0};
    for (const CatalogueCase& testCase : cases) {
        // A stop before the third case leaves casesFlooded at 2, and CompareCatalogue then
        // compares just the first two.
        if (stopRequested())
            return;
        progress.currentCase = testCase.group + "/" + testCase.name;
        reportProgress();
        LoadCaseNetwork(testCase.path);
        BuildFloodGraph();
        // A case without a model is not flooded and keeps its old simulated tables, but it still
        // counts as reached.
        if (networkInfo && floodGraph)
            floodCase(testCase.path);
        // Whatever happened, the next case starts from nothing: a model left held here would be flooded
        // and compared in place of the next case's own network.
        dropCaseModel();
        progress.casesDone = ++casesFlooded;
        progress.currentCase.clear();
        reportProgress();
    }
}

GlobalNetworkInfo* CatalogueRun::LoadCaseNetwork(const std::string& casePath) {
    if (networkInfo)
        return networkInfo.get();
    const std::string cfg = casePath + "/ConfigFile/";
    if (Pathname(cfg).dirContents().empty())
        return nullptr;
    networkInfo = std::make_unique<GlobalNetworkInfo>();
    // The baseline info only points at the model, which networkInfo owns; dropCaseModel takes the
    // pointer back before the model goes.
    GetCurrBaselineInfo()->pNetworkInfo = networkInfo.get();
    loadCaseNetwork(cfg, *networkInfo);
    return networkInfo.get();
}

Floodmap* CatalogueRun::BuildFloodGraph() {
    if (floodGraph)
        return floodGraph.get();
    if (!networkInfo)
        return nullptr;
    floodGraph = buildFloodGraph(*networkInfo);
    return floodGraph.get();
}

int CatalogueRun::CompareCatalogue() {
    const std::vector<CatalogueCase> cases = RunCases();
    caseOutcomes.clear();
    // A stop during the flood still compares the cases flooded, so that each of them is done.
    const bool afterStoppedFlood = stopped && casesFlooded != SIZE_MAX;
    // Clears a stop left over from an earlier comparison, but keeps one that came from the flood
    // before this one.
    stopped = afterStoppedFlood;
    progress.phase = RunProgress::Phase::Comparing;
    progress.casesDone = 0;
    progress.casesTotal = cases.size();
    for (const CatalogueCase& testCase : cases) {
        // Each pass of the loop appends one outcome, so the size is the index of the current case:
        // with 2 of 5 flooded, indexes 0 and 1 are compared. After a stopped flood the listener is
        // not asked again, as it may still answer yes.
        const bool reached = caseOutcomes.size() < casesFlooded && (afterStoppedFlood || !stopRequested());
        if (reached) {
            progress.currentCase = testCase.group + "/" + testCase.name;
            reportProgress();
            CompareCase(testCase.path);
        } else {
            CaseOutcome& skipped = caseOutcomes.emplace_back();
            skipped.casePath = testCase.path;
            skipped.group = testCase.group;
            skipped.name = testCase.name;
            skipped.notReached = true;
        }
        caseOutcomes.back().position = testCase.position;
        if (listener)
            listener->OnCaseCompared(caseOutcomes.back());
        progress.casesDone += reached;
        progress.currentCase.clear();
        reportProgress();
    }
    // Back to "no flood ran", so that a later comparison without a flood covers all the cases.
    casesFlooded = SIZE_MAX;
    return WriteCatalogueSummary();
}

std::vector<CatalogueCase> CatalogueRun::RunCases() const {
    std::vector<CatalogueCase> cases = listCases(catalogueDir);
    if (shardCount > 1)
        std::erase_if(cases, [this](const CatalogueCase& c) {
            // Both sides are reduced, so the last shard works too: shard 3 of 3 gives 0 and takes
            // positions 3, 6, 9 and so on.
            return c.position % static_cast<size_t>(shardCount) !=
                   static_cast<size_t>(shardIndex % shardCount);
        });
    return cases;
}

bool CatalogueRun::stopRequested() {
    if (listener && listener->StopRequested())
        stopped = true;
    return stopped;
}

void CatalogueRun::reportProgress() {
    if (listener)
        listener->OnProgress(progress);
}

// The graph is built on the model and goes first. The shared pointer is cleared only if it refers
// to this run's own model.
void CatalogueRun::dropCaseModel() {
    floodGraph.reset();
    if (GetCurrBaselineInfo()->pNetworkInfo == networkInfo.get())
        GetCurrBaselineInfo()->pNetworkInfo = nullptr;
    networkInfo.reset();
}
