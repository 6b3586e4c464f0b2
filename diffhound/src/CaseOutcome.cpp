#include "CaseOutcome.h"

CaseOutcome::Verdict CaseOutcome::verdict() const {
    if (differingRoutes > 0)
        return Verdict::Differs;
    if (comparedRouters.empty() || !unreadTables.empty() || !summaryWritten || notReached)
        return Verdict::NotCompared;
    return Verdict::Equal;
}

std::string CaseOutcome::notComparedReason() const {
    if (notReached)
        return "the run stopped before this case";
    if (!summaryWritten)
        return "its summary file cannot be written";
    if (!unreadTables.empty())
        return "cannot read " + JoinWords(unreadTables);
    if (comparedRouters.empty())
        return "no simulated routing table has a live partner (are the configurations and the live tables "
               "there and readable?)";
    return {};
}

VerdictCounts CountVerdicts(const std::vector<CaseOutcome>& outcomes) {
    VerdictCounts counts;
    for (const CaseOutcome& outcome : outcomes) {
        const CaseOutcome::Verdict verdict = outcome.verdict();
        counts.equal += verdict == CaseOutcome::Verdict::Equal;
        counts.differ += verdict == CaseOutcome::Verdict::Differs;
        counts.notCompared += verdict == CaseOutcome::Verdict::NotCompared;
    }
    return counts;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}
