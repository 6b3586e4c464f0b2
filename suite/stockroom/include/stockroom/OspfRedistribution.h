#pragma once

#include <cstdint>

// How an OSPF process announces routes from outside OSPF as external routes: one `redistribute` or
// `default-information originate` command.
struct OspfRedistribution {
    // Without subnets only classful networks (and shorter prefixes) are announced.
    bool subnets = false;
    // The announced metric: 20 for redistributed routes, 1 for the default route.
    uint32_t metric = 20;
    // The external type, 1 (the metric grows along the path) or 2 (it stays as announced).
    uint8_t metricType = 2;
    // Default route only: announced even when the router has no default route of its own.
    bool always = false;
};
