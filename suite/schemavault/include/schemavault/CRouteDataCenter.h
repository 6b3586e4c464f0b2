#pragma once

#include <cstdint>

// The route data model's shared rules.
class CRouteDataCenter {
public:
    // The field bits of a routing-table comparison record that count as equal: the interface name, which live
    // captures often abbreviate ("Gi0/1" for "GigabitEthernet0/1").
    static uint16_t GetEqualLogic16Bit();
};
