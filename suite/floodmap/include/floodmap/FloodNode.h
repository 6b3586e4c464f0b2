#pragma once

#include "floodmap/FloodLink.h"

#include <vector>

struct Device;

// A router of the flood graph and its OSPF adjacencies.
struct FloodNode {
    const Device* device = nullptr;
    std::vector<FloodLink> links;
};
