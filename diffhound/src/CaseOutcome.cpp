/*
 * Reduces what a comparison noted about one case to a single verdict and caps the route
 * descriptions kept.
 */
#include "CaseOutcome.h"

CaseOutcome::Verdict CaseOutcome::verdict() const {
    if (differingRouteCount > 0)
        return Verdict::Differs;
    if (comparedRouters.empty() || !unreadTables.empty() || !summaryWritten)
        return Verdict::NotCompared;
    return Verdict::Equal;
}

void CaseOutcome::noteDifferingRoute(std::string description) {
    // The count goes up even when the description is dropped: route 101 is counted but not stored.
    if (differingRouteCount++ < kListedRoutes)
        differingRoutes.push_back(std::move(description));
}
