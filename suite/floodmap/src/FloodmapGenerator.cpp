/*
 * Builds the flood graph in two passes: one node for each device of the model, then one directed
 * link for each ordered pair of subnet members that can be adjacent. The generator keeps no data
 * between calls, so everything it produces lives in the graph it is given, and a second call
 * starts again from the model.
 */
#include "floodmap/FloodmapGenerator.h"

#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"

#include <memory>

namespace {

std::unique_ptr<FloodmapGenerator>& instanceSlot() {
    static std::unique_ptr<FloodmapGenerator> instance;
    return instance;
}

} // namespace

FloodmapGenerator* FloodmapGenerator::Instance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new FloodmapGenerator);
    return slot.get();
}

void FloodmapGenerator::Destroy() {
    instanceSlot().reset();
}

bool FloodmapGenerator::genFloodmap(Floodmap* graph) {
    if (!graph)
        return false;
    std::vector<FloodNode>& nodes = graph->nodes();
    // Cleared before the model is looked at, so a model without devices leaves an empty graph
    // rather than the previous one.
    nodes.clear();
    const GlobalNetworkInfo& gni = *graph->network();
    if (gni.devices().empty())
        return false;
    // Nodes follow the device order because subnet members name their router by device index,
    // which is used below as a node index.
    for (const auto& device : gni.devices())
        nodes.push_back({device.get(), {}});
    for (const Subnet& subnet : gni.subnets()) {
        for (const Subnet::Member& from : subnet.members) {
            const Device& a = *nodes[from.device].device;
            const Interface& out = a.interfaces[from.interface];
            auto areaA = a.ospfArea(out);
            if (!areaA || out.isLoopback() || a.isPassive(out))
                continue;
            for (const Subnet::Member& to : subnet.members) {
                const Device& b = *nodes[to.device].device;
                const Interface& in = b.interfaces[to.interface];
                // areaA holds a value here, so this comparison also drops an interface without an
                // OSPF area. Both directions get their own link with the sender's cost: three
                // routers that all match on one subnet give six links.
                if (to.device == from.device || in.isLoopback() || b.isPassive(in) ||
                    b.ospfArea(in) != areaA || b.areaSettings(*areaA).kind != a.areaSettings(*areaA).kind)
                    continue;
                nodes[from.device].links.push_back(
                    {from.interface, to.device, in.address, out.effectiveOspfCost(), *areaA});
            }
        }
    }
    return true;
}
