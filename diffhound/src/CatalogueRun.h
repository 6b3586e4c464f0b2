#pragma once

#include "CaseOutcome.h"
#include "CatalogueListing.h"
#include "RunListener.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Floodmap;
class GlobalNetworkInfo;
struct RoutingTableEntry;

// One regression run over a catalogue folder: every case is flooded from its saved configurations, then every
// case's simulated tables are compared with its live ones, then the catalogue summary is written.
// Layout: catalogueDir/G/K is a case with "ConfigFile/", "RoutingTable/" and "SimulationRoutingTable/".
// A listener hears of the progress and can stop the run after the case being worked on.
class CatalogueRun {
public:
    CatalogueRun();
    virtual ~CatalogueRun();

    // The cases this run covers: those of catalogueDir in listing order, of one shard when shardCount > 1.
    std::vector<CatalogueCase> RunCases() const;

    // Floods every case of the run in listing order, until the listener asks to stop.
    void FloodCatalogue();
    // Builds the network model of one case (held in networkInfo); the held model when one is held already;
    // nullptr when the case has no "ConfigFile/" folder.
    virtual GlobalNetworkInfo* LoadCaseNetwork(const std::string& casePath);
    // Builds the flood graph on the held model (held in floodGraph); the held graph when one is held already;
    // nullptr when no model is held. A model without devices gives a graph without routers, whose flood
    // clears the case's old simulated tables.
    virtual Floodmap* BuildFloodGraph();

    // Compares every flooded case of the run in listing order (caseOutcomes anew) until the listener asks to
    // stop, then writes the catalogue summary; returns its count of failing cases, or -1 when the summary
    // could not be written. Cases the run did not reach are outcomes that were not compared.
    int CompareCatalogue();
    // Compares one case router by router into casePath/K + "Summary.txt" (K the case folder's name) and
    // appends what it found to caseOutcomes.
    virtual void CompareCase(const std::string& casePath);
    // Writes one routing-table entry as a report line.
    static void WriteRouteEntry(const RoutingTableEntry& entry, std::ostream& out);
    // Writes catalogueDir/"SummaryResult.txt" from the case summaries (of the shard's cases only when the run
    // is one shard), with the cases of caseOutcomes that were not compared under a heading of their own;
    // returns the number of failing cases, or -1 (writing nothing) when catalogueDir is empty or the file
    // cannot be created.
    int WriteCatalogueSummary();

    // True when the listener stopped the last run before its last case.
    bool Stopped() const { return stopped; }

    // The catalogue folder of the run.
    std::string catalogueDir;
    // The shard of the catalogue to run: the cases at positions p with p % shardCount == shardIndex %
    // shardCount (1 <= shardIndex <= shardCount); all of them by default.
    int shardIndex = 1;
    int shardCount = 1;
    // How many route lines each differing router keeps in caseOutcomes (the case summary has them all).
    size_t linesKeptPerRouter = 20;
    // Told of the progress and asked whether to stop; none by default. Stays the caller's.
    RunListener* listener = nullptr;
    // The model and graph of the case being flooded; both exist only while one case is flooded.
    std::unique_ptr<GlobalNetworkInfo> networkInfo;
    std::unique_ptr<Floodmap> floodGraph;
    // What CompareCase found in each case of the last CompareCatalogue, in the order compared.
    std::vector<CaseOutcome> caseOutcomes;

private:
    void dropCaseModel();
    // Floods the held graph into the case's "SimulationRoutingTable/" so that each table there is wholly
    // old or wholly new, whenever the run ends.
    void floodCase(const std::string& casePath);
    bool stopRequested();
    void reportProgress();

    size_t casesFlooded = SIZE_MAX; // cases the last flood reached (all when no flood ran)
    bool stopped = false;
    RunProgress progress;
};
