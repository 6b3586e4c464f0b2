#pragma once

#include <cstdint>

// One result of a routing-table comparison. dwFlag is 0 for equal routes, RoutingTableCmp::kOnlySim or
// kOnlyLive for a route of one side only, kLoadBalance for a route left over from equal-cost groups of
// different sizes, or the field bits in which a pair differs. An index names no route (kNoEntry) when that
// side has none.
struct RTCmpRecord {
    uint32_t dwFlag = 0;
    uint32_t dwSimIndex = 0;
    uint32_t dwLiveIndex = 0;

    // Records are equal when all three fields are.
    friend bool operator==(const RTCmpRecord&, const RTCmpRecord&) = default;
};
