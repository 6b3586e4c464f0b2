#pragma once

class Floodmap;

// Fills flood graphs from their models.
class FloodmapGenerator {
public:
    // The process-wide generator, created on first use and after Destroy.
    static FloodmapGenerator* Instance();
    // Releases the process-wide generator.
    static void Destroy();

    // Replaces the graph's routers and adjacencies with those of its model: two routers are adjacent over a
    // subnet where both have an up interface, neither a loopback nor passive, in the same OSPF area, which
    // both configure as the same kind (normal, stub area or NSSA). False, leaving the graph empty, when the
    // model has no device.
    bool genFloodmap(Floodmap* graph);

private:
    FloodmapGenerator() = default;
};
