#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class QJsonObject;
struct CaseOutcome;
struct RouterFindings;

// The head of a JSON results document: the catalogue, its number of cases, and the shard of them run.
struct ResultsHead {
    std::string catalogue;
    size_t catalogueCases = 0;
    int shardIndex = 1;
    int shardCount = 1;
};

// Writes the JSON results of a run as it goes (the schema is in diffhound/README.md), so that the routes
// of only one router are held at a time: Begin, then for each case its differing routers and the case
// itself, then End.
class ResultsJson {
public:
    explicit ResultsJson(std::ostream& stream);

    void Begin(const ResultsHead& head);
    // A differing router of the case being compared, with all its routes.
    void RouterDiffers(const RouterFindings& findings);
    // The case compared (or passed over), after its differing routers.
    void CaseCompared(const CaseOutcome& outcome);
    // The totals of every case written; `interrupted` when the run stopped before its last case.
    void End(bool interrupted);

private:
    void openCase();

    std::ostream& out;
    bool caseOpen = false;
    bool routerWritten = false;
    std::vector<std::string> outcomes; // of the cases written, for the totals
};

// The "totals" object of a results document from the outcomes ("equal", "differs", "notCompared") of its
// cases.
QJsonObject ResultsTotals(const std::vector<std::string>& outcomes);

// The JSON name of a verdict: "equal", "differs" or "notCompared".
const char* OutcomeName(const CaseOutcome& outcome);
