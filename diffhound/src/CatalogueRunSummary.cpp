// The catalogue summary: the failing cases of every group, counted from the case summaries.
#include "CatalogueListing.h"
#include "CatalogueRun.h"
#include "ReplacementStream.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kLineBuffer = 256; // lines are read at most 255 characters at a time

// True when the case summary opens and holds a "Fail to compare" line.
bool caseFailed(const std::string& summaryPath) {
    std::FILE* file = std::fopen(summaryPath.c_str(), "rb");
    if (!file)
        return false;
    char line[kLineBuffer];
    bool failed = false;
    while (!failed && std::fgets(line, sizeof line, file))
        failed = std::strstr(line, "Fail to compare") != nullptr;
    std::fclose(file);
    return failed;
}

// The outcome of the case at casePath in the last comparison, or nullptr when it was not compared in it.
const CaseOutcome* outcomeOf(const std::vector<CaseOutcome>& outcomes, const std::string& casePath) {
    for (const CaseOutcome& outcome : outcomes)
        if (outcome.casePath == casePath)
            return &outcome;
    return nullptr;
}

} // namespace

int CatalogueRun::WriteCatalogueSummary() {
    if (catalogueDir.empty())
        return -1; // no folder given: the summary would land in the file system's root
    ReplacementStream out(catalogueDir + "/SummaryResult.txt");
    if (!out)
        return -1;
    int total = 0;
    for (const Pathname& group : listEntries(catalogueDir)) {
        if (group.isFile())
            continue;
        const std::string g = group.file();
        int failing = 0;
        std::vector<const CaseOutcome*> notCompared;
        for (const Pathname& testCase : listEntries(catalogueDir + "/" + g)) {
            const std::string k = testCase.file();
            const std::string casePath = catalogueDir + "/" + g + "/" + k;
            const CaseOutcome* outcome = outcomeOf(caseOutcomes, casePath);
            if (!outcome && shardCount > 1)
                continue; // a case of another shard
            // A summary this run did not write may be one of an earlier run.
            const bool summaryOfThisRun = !outcome || (outcome->summaryWritten && !outcome->notReached);
            if (summaryOfThisRun && caseFailed(casePath + "/" + k + "Summary.txt")) {
                ++total;
                if (++failing == 1)
                    out << "---The  \"" << g << "\"  Catalogue total has compare fail files as follows:---"
                        << '\n';
                out << "****** " << k << " ******" << '\n';
            } else if (outcome && outcome->verdict() == CaseOutcome::Verdict::NotCompared) {
                notCompared.push_back(outcome);
            }
        }
        if (!notCompared.empty())
            out << "---The \"" << g << "\" Catalogue total has cases not compared as follows:---" << '\n';
        for (const CaseOutcome* outcome : notCompared)
            out << "****** " << outcome->name << " ****** " << outcome->notComparedReason() << '\n';
        failing += static_cast<int>(notCompared.size());
        total += static_cast<int>(notCompared.size());
        out << "--------The  \"" << g << "\"  Catalogue total has " << failing
            << " compare fail files!--------" << '\n'
            << '\n'
            << '\n';
    }
    out << "########## The " << catalogueDir << " Catalogue total has " << total
        << " compare fail files! ##########" << '\n';
    return out.Commit() ? total : -1;
}
