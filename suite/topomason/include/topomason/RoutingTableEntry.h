#pragma once

#include "topomason/IpAddress.h"
#include "topomason/ZT_RoutingAlgorithm.h"

#include <cstdint>
#include <string>

// One route of a routing table. `flag` is the route's sub-type within its algorithm: for OSPF 0 intra-area,
// 1 inter-area, 2 external type 1, 3 external type 2, 4 NSSA external type 1, 5 NSSA external type 2; for
// EIGRP 0 internal, 1 external; 0 for the rest.
struct RoutingTableEntry {
    IpAddress destIp;
    uint32_t mask = 0;
    IpAddress nextHopIp;
    std::string interfaceName;
    uint16_t adminDist = 0;
    uint32_t metric = 0;
    ZT_RoutingAlgorithm algorithm = ZT_RA_UNKNOWN;
    uint8_t flag = 0;
    // The next-hop device's name; empty when unknown or directly connected.
    std::string nextHopName;
};
