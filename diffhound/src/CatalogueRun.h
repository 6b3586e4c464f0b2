#pragma once

#include "CaseOutcome.h"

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
class CatalogueRun {
public:
    CatalogueRun();
    virtual ~CatalogueRun();

    // Floods every case of catalogueDir in listing order.
    void FloodCatalogue();
    // Builds the network model of one case (held in networkInfo); the held model when one is held already;
    // nullptr when the case has no "ConfigFile/" folder.
    virtual GlobalNetworkInfo* LoadCaseNetwork(const std::string& casePath);
    // Builds the flood graph on the held model (held in floodGraph); the held graph when one is held already;
    // nullptr when no model is held. A model without devices gives a graph without routers, whose flood
    // clears the case's old simulated tables.
    virtual Floodmap* BuildFloodGraph();

    // Compares every case of catalogueDir in listing order (caseOutcomes anew), then writes the catalogue
    // summary; returns its count of failing cases, or -1 when the summary could not be written.
    int CompareCatalogue();
    // Compares one case router by router into casePath/K + "Summary.txt" (K the case folder's name) and
    // appends what it found to caseOutcomes.
    virtual void CompareCase(const std::string& casePath);
    // Writes one routing-table entry as a report line.
    static void WriteRouteEntry(const RoutingTableEntry& entry, std::ostream& out);
    // Writes catalogueDir/"SummaryResult.txt" from the case summaries; returns the number of failing cases,
    // or -1 (writing nothing) when catalogueDir is empty or the file cannot be created.
    int WriteCatalogueSummary();

    // The catalogue folder of the run.
    std::string catalogueDir;
    // The model and graph of the case being flooded; both exist only while one case is flooded.
    std::unique_ptr<GlobalNetworkInfo> networkInfo;
    std::unique_ptr<Floodmap> floodGraph;
    // What CompareCase found in each case of the last CompareCatalogue, in the order compared.
    std::vector<CaseOutcome> caseOutcomes;

private:
    void dropCaseModel();
};
