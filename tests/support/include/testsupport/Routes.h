/*
 * Fills a routing table entry in one call, so a test can give just destination and prefix length
 * and get an OSPF route with distance 110 and metric 2.
 */
#pragma once

#include "topomason/RoutingTable.h"

#include <string>

// A route from texts: destination, prefix length, next hop, interface, distance, metric, algorithm.
inline RoutingTableEntry route(const std::string& dest, int length, const std::string& nextHop = "0.0.0.0",
                               const std::string& itf = "Gi0/0", uint16_t distance = 110, uint32_t metric = 2,
                               ZT_RoutingAlgorithm algorithm = ZT_RA_OSPF) {
    RoutingTableEntry e;
    IpAddress::parse(dest, e.destIp);
    // The entry stores a mask rather than the length, so 24 goes in as 255.255.255.0.
    e.mask = IpAddress::maskFromLength(length);
    IpAddress::parse(nextHop, e.nextHopIp);
    e.interfaceName = itf;
    e.adminDist = distance;
    e.metric = metric;
    e.algorithm = algorithm;
    return e;
}
