#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the comparison of one case found, for the command line's report (the case summary is the full one).
struct CaseOutcome {
    enum class Verdict { Equal, Differs, NotCompared };

    // Differs when a compared router has a route that differs; otherwise NotCompared when no router was
    // compared, a table could not be read or the summary could not be written; otherwise Equal.
    Verdict verdict() const;

    // The case folder.
    std::string casePath;
    // The router keys of the pairs whose two tables were read, in the order compared.
    std::vector<std::string> comparedRouters;
    // The tables of a pair that could not be read, as "RoutingTable/<file>" or
    // "SimulationRoutingTable/<file>".
    std::vector<std::string> unreadTables;
    // The number of differing routes of the compared routers.
    size_t differingRouteCount = 0;
    // The first kListedRoutes of them, as "<router> <prefix> <how it differs>" (the case summary has all): a
    // case whose live tables are missing holds its memory to one router's tables.
    static constexpr size_t kListedRoutes = 100;
    std::vector<std::string> differingRoutes;
    // Counts a differing route, keeping its description while fewer than kListedRoutes are kept.
    void noteDifferingRoute(std::string description);
    // False when the case summary could not be created, so nothing was compared.
    bool summaryWritten = true;
};
