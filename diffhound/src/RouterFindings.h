#pragma once

#include "topomason/RoutingTableEntry.h"

#include <string>
#include <vector>

// The routes in which one router's simulated and live tables differ, with the fields the case summary
// prints: held for one router at a time while its pair of tables is compared.
struct RouterFindings {
    enum class Kind {
        OnlySimulation,        // only in the simulated table
        OnlyLive,              // only in the live table
        Different,             // in both, with fields that differ
        LoadBalanceSimulation, // left over from an equal-cost group of the simulated table
        LoadBalanceLive,       // left over from an equal-cost group of the live table
    };
    struct Route {
        Kind kind;
        RoutingTableEntry simulation; // the simulated entry (empty for the live-only kinds)
        RoutingTableEntry live;       // the live entry (empty for the simulation-only kinds)
    };

    // One line for a route: "<router> <prefix> <how it differs>", e.g. "R1 10.0.3.0/24 differs".
    std::string Describe(const Route& route) const;

    std::string router;
    std::vector<Route> routes;
};
