/*
 * Turns a folder of saved configurations into a network model and the model into a flood graph.
 * Both steps work through shared singleton instances, so they handle one model at a time, and
 * loading has to come before building the graph.
 */
#include "CaseNetwork.h"

#include "CatalogueListing.h"
#include "feedmill/NetInfoGen.h"
#include "floodmap/Floodmap.h"
#include "floodmap/FloodmapGenerator.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "stockroom/NetInfoGen4Subnets.h"

namespace {

constexpr int kMaxConfigLineLength = 1000;

} // namespace

void loadCaseNetwork(const std::string& configFolder, GlobalNetworkInfo& model) {
    NetInfoGen* parser = NetInfoGen::Instance();
    parser->setGNI(&model);
    for (const Pathname& file : listEntries(configFolder))
        parser->ParseAndAddDevice(file.path(), nullptr, kMaxConfigLineLength);
    parser->clearConfigType();
    NetInfoGen4Subnets* subnets = NetInfoGen4Subnets::Instance();
    subnets->setGNI(&model);
    // Runs after the last file is parsed, so that the subnets are worked out over the devices of
    // the whole folder.
    subnets->UpdateAllSubnets();
    // This instance is not destroyed here, so it must not keep a pointer to a model the caller may
    // delete.
    subnets->setGNI(nullptr);
    model.postProcess(true);
    parser->setGNI(nullptr);
    NetInfoGen::Destroy();
}

std::unique_ptr<Floodmap> buildFloodGraph(GlobalNetworkInfo& model) {
    auto graph = std::make_unique<Floodmap>(&model);
    FloodmapGenerator::Instance()->genFloodmap(graph.get());
    FloodmapGenerator::Destroy();
    return graph;
}
