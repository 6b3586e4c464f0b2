#pragma once

#include <cstdint>

class RoutingTable;

// One side of a routing-table comparison: the table, and the index of its first route taken into the
// comparison (0 compares the whole table).
struct RTCmpElement {
    const RoutingTable* pTable = nullptr;
    uint32_t firstIndex = 0;
};
