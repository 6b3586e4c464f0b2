#include "CatalogueRun.h"

#include "CaseNetwork.h"
#include "CatalogueListing.h"
#include "basalt/GetCurrBaselineInfo.h"
#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"

CatalogueRun::CatalogueRun() = default;

CatalogueRun::~CatalogueRun() {
    dropCaseModel();
}

void CatalogueRun::FloodCatalogue() {
    for (const Pathname& group : listEntries(catalogueDir)) {
        for (const Pathname& testCase : listEntries(catalogueDir + "/" + group.file())) {
            const std::string casePath = catalogueDir + "/" + group.file() + "/" + testCase.file();
            LoadCaseNetwork(casePath);
            BuildFloodGraph();
            if (networkInfo && floodGraph)
                floodGraph->flood(casePath, true, nullptr, false);
            // Whatever happened, the next case starts from nothing: a model left held here would be flooded
            // and compared in place of the next case's own network.
            dropCaseModel();
        }
    }
}

GlobalNetworkInfo* CatalogueRun::LoadCaseNetwork(const std::string& casePath) {
    if (networkInfo)
        return networkInfo.get();
    const std::string cfg = casePath + "/ConfigFile/";
    if (Pathname(cfg).dirContents().empty())
        return nullptr;
    networkInfo = std::make_unique<GlobalNetworkInfo>();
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
    caseOutcomes.clear();
    for (const Pathname& group : listEntries(catalogueDir))
        for (const Pathname& testCase : listEntries(catalogueDir + "/" + group.file()))
            CompareCase(catalogueDir + "/" + group.file() + "/" + testCase.file());
    return WriteCatalogueSummary();
}

void CatalogueRun::dropCaseModel() {
    floodGraph.reset();
    if (GetCurrBaselineInfo()->pNetworkInfo == networkInfo.get())
        GetCurrBaselineInfo()->pNetworkInfo = nullptr;
    networkInfo.reset();
}
