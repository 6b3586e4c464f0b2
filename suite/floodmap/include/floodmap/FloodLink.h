#pragma once

#include "topomason/IpAddress.h"

#include <cstddef>
#include <cstdint>

// An OSPF adjacency of the flood graph, seen from the router that sends over it.
struct FloodLink {
    // The sending router's interface (an index into its device's interfaces).
    size_t fromInterface = 0;
    // The neighbour (an index into Floodmap::nodes()) and its address on the shared subnet.
    size_t toNode = 0;
    IpAddress neighbourAddress;
    // The OSPF cost of the sending interface and the area both interfaces are in.
    uint32_t cost = 1;
    uint32_t area = 0;
};
