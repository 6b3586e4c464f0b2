#pragma once

#include <cstdint>

// How a router configures one OSPF area: its kind (`area N stub`, `area N nssa`) and the options that matter
// on the area's border routers.
struct OspfAreaSettings {
    enum class Kind : uint8_t { Normal, Stub, Nssa };

    Kind kind = Kind::Normal;
    // On a border router of a stub area or NSSA: no summaries into the area but the default route.
    bool noSummary = false;
    // On a border router of an NSSA: announces the default route into it as an NSSA external route.
    bool nssaDefaultOriginate = false;
    // On a border router: the cost of the default summary it announces into a stub area or NSSA; 1 unless
    // configured.
    uint32_t defaultCost = 1;
};
