#pragma once

#include "RouterFindings.h"

#include <cstddef>
#include <string>
#include <vector>

// What the comparison of one case found, for the command line's reports and the dialog's list (the case
// summary is the full report).
struct CaseOutcome {
    enum class Verdict { Equal, Differs, NotCompared };

    // Differs when a compared router has a route that differs; otherwise NotCompared when no router was
    // compared, a table could not be read, the summary could not be written or the run stopped before the
    // case; otherwise Equal.
    Verdict verdict() const;
    // Why the case was not compared ("" when it was).
    std::string notComparedReason() const;

    // The case folder, its group's and its own folder name, and its place (1, 2, ...) in the catalogue's
    // listing order.
    std::string casePath;
    std::string group;
    std::string name;
    size_t position = 0;
    // The router keys of the pairs whose two tables were read, in the order compared.
    std::vector<std::string> comparedRouters;
    // The tables of a pair that could not be read, as "RoutingTable/<file>" or
    // "SimulationRoutingTable/<file>".
    std::vector<std::string> unreadTables;
    // The compared routers that have differing routes, in the order compared: each with its count and the
    // first of its route lines (RouterFindings::Describe).
    struct DifferingRouter {
        std::string router;
        size_t routes = 0;
        std::vector<std::string> lines;
    };
    std::vector<DifferingRouter> differingRouters;
    // The number of differing routes over all routers.
    size_t differingRoutes = 0;
    // False when the case summary could not be created, so nothing was compared.
    bool summaryWritten = true;
    // True when the run stopped before it reached this case.
    bool notReached = false;
};

// How many of some cases came out equal, differing and not compared.
struct VerdictCounts {
    size_t equal = 0;
    size_t differ = 0;
    size_t notCompared = 0;
};
VerdictCounts CountVerdicts(const std::vector<CaseOutcome>& outcomes);

// The words separated by single spaces.
std::string JoinWords(const std::vector<std::string>& words);
