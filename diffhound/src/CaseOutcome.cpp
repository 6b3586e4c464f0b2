#include "CaseOutcome.h"

CaseOutcome::Verdict CaseOutcome::verdict() const {
    if (!differingRoutes.empty())
        return Verdict::Differs;
    if (comparedRouters.empty() || !unreadTables.empty() || !summaryWritten)
        return Verdict::NotCompared;
    return Verdict::Equal;
}
