#pragma once

#include <cstdint>

// The protocol that put a route into a routing table.
enum ZT_RoutingAlgorithm : uint8_t {
    ZT_RA_UNKNOWN = 0,
    ZT_RA_STATIC = 1,
    ZT_RA_OSPF = 2,
    ZT_RA_CONNECTED = 3,
    ZT_RA_RIP = 4,
    ZT_RA_EIGRP = 5,
    ZT_RA_BGP = 6,
    ZT_RA_ISIS = 7,
};
