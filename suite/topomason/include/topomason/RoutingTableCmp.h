#pragma once

#include "topomason/RTCmpElement.h"
#include "topomason/RTCmpRecord.h"

#include <cstdint>
#include <vector>

struct IpPrefix;

// Compares a simulated routing table with a live one. Routes are paired by prefix (destination and mask),
// then within a prefix by next hop; routes of one prefix left without a partner are paired in table order,
// and what is left when the two sides hold equal-cost groups of different sizes becomes a load-balance
// record. Records come in prefix order, for each prefix the simulated routes' records first.
class RoutingTableCmp {
public:
    // Field bits of a differing pair.
    static constexpr uint32_t kDiffAlgorithm = 0x0001;
    static constexpr uint32_t kDiffAdminDist = 0x0002;
    static constexpr uint32_t kDiffMetric = 0x0004;
    static constexpr uint32_t kDiffNextHop = 0x0008;
    static constexpr uint32_t kDiffInterface = 0x0010;
    // Record kinds.
    static constexpr uint32_t kLoadBalance = 0x2000;
    static constexpr uint32_t kOnlyLive = 0x4000;
    static constexpr uint32_t kOnlySim = 0x8000;
    // The index of a side that has no route in the record.
    static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
    // Option bit: the device is an MPLS cloud, whose next hops and interfaces are the provider's and are
    // neither paired on nor compared.
    static constexpr uint32_t kOptMplsCloud = 0x0001;

    // A comparer of the simulated side with the live side; the tables stay the caller's.
    RoutingTableCmp(const RTCmpElement& sim, const RTCmpElement& live);

    // Compares the two tables into m_results (cleared first when clearResults is set). With a subnet list
    // only routes whose destination lies in one of the subnets take part. False when a side has no table.
    bool CompareRT(bool clearResults, const std::vector<IpPrefix>* subnets);

    // Option bits (kOptMplsCloud); 0 by default.
    uint32_t m_dwOptions = 0;
    // The comparison records, in prefix order.
    std::vector<RTCmpRecord> m_results;

private:
    RTCmpElement m_sim;
    RTCmpElement m_live;
};
