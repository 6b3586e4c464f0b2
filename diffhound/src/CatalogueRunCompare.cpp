// The case summary: one section per router whose simulated and live tables were compared.
#include "CatalogueListing.h"
#include "CatalogueRun.h"
#include "schemavault/CRouteDataCenter.h"
#include "topomason/RoutingTable.h"
#include "topomason/RoutingTableCmp.h"

#include <fstream>
#include <ostream>

namespace {

constexpr char kOnlySimHeading[] =
    "    *** Fail to compare! Only exist in SimulationRoutingTable as follows: ***";
constexpr char kOnlyLiveHeading[] = "    *** Fail to compare! Only exist in LiveRoutingTable as follows: ***";
constexpr char kDifferHeading[] =
    "    *** Fail to compare! Both RT exist these Entries, but the different as follows: ***";
constexpr char kBalanceSimHeading[] =
    "        ** Fail to compare! Because of LoadBalance, only exist in SimulationRoutingTable as follows: **";
constexpr char kBalanceLiveHeading[] =
    "        ** Fail to compare! Because of LoadBalance, only exist in LiveRoutingTable as follows: **";
constexpr char kEqualLine[] =
    "    *** Simulation's RoutingTable is completely equal to Live RoutingTable! ***";

// "10.0.3.0/24", the destination of an entry.
std::string prefixOf(const RoutingTableEntry& entry) {
    return entry.destIp.textForm() + "/" + std::to_string(IpAddress::getMaskLength(entry.mask));
}

// Writes the records of one compared pair; each section heading comes once, before its first entry. Each
// route written is also noted in `outcome` (when given) as "<key> <prefix> <how it differs>".
class PairReport {
public:
    PairReport(const RoutingTable& sim, const RoutingTable& live, std::ostream& out, CaseOutcome* outcome)
        : m_sim(sim), m_live(live), m_out(out), m_mask(CRouteDataCenter::GetEqualLogic16Bit()),
          m_outcome(outcome) {}

    // Sorts a record by its flag first: zero is an exact match, and the two "only" bits name a
    // route found on one side. For the remaining records the entries decide: two entries are a
    // route that differs, while a single one is a load-balance path the other table lacks.
    void write(const RTCmpRecord& r) {
        if (r.dwFlag == 0) {
            m_exact = true;
            return;
        }
        const RoutingTableEntry* s = m_sim.GetRTEntryByIndex(r.dwSimIndex);
        const RoutingTableEntry* l = m_live.GetRTEntryByIndex(r.dwLiveIndex);
        if (r.dwFlag & RoutingTableCmp::kOnlySim)
            return oneSide(s, m_onlySim, kOnlySimHeading, "", "only in the simulated table");
        if (r.dwFlag & RoutingTableCmp::kOnlyLive)
            return oneSide(l, m_onlyLive, kOnlyLiveHeading, "", "only in the live table");
        if (s && l) {
            // Set before the mask is applied, so a pair with tolerated differences gets no
            // difference lines but no "completely equal" line either.
            m_inexact = true;
            // True when the flag has no bit outside the mask. With a mask of 6, a flag of 2 is
            // passed over, while a flag of 9 is reported because bits 1 and 8 remain.
            if ((r.dwFlag | m_mask) == m_mask)
                return;
            if (m_differ++ == 0)
                m_out << kDifferHeading << '\n';
            note(*s, "differs");
            m_out << '\n' << "        SimulationRoutingTable is:";
            CatalogueRun::WriteRouteEntry(*s, m_out);
            m_out << "        LiveRoutingTable       is:";
            CatalogueRun::WriteRouteEntry(*l, m_out);
        } else if (s) {
            oneSide(s, m_balanceSim, kBalanceSimHeading,
                    "              SimulationRoutingTable is:", "only in the simulated table (load balance)");
        } else if (l) {
            oneSide(l, m_balanceLive, kBalanceLiveHeading,
                    "              LiveRoutingTable is:", "only in the live table (load balance)");
        }
    }

    // True when some record was an exact match and every other record found was one too.
    bool completelyEqual() const { return m_exact && !m_inexact; }

private:
    // Writes a route that only one table has. The caller's counter decides whether the section
    // heading is still due, so each kind of record needs its own counter.
    void oneSide(const RoutingTableEntry* entry, int& count, const char* heading, const char* label,
                 const char* how) {
        // An index without an entry leaves no trace: nothing is written, noted or counted.
        if (!entry)
            return;
        m_inexact = true;
        note(*entry, how);
        if (count++ == 0)
            m_out << '\n' << heading << '\n';
        m_out << label;
        CatalogueRun::WriteRouteEntry(*entry, m_out);
    }

    // Both tables are built with the same router key, so the key of the simulated one also suits
    // an entry from the live one.
    void note(const RoutingTableEntry& entry, const char* how) {
        if (m_outcome)
            m_outcome->noteDifferingRoute(m_sim.routerKey() + " " + prefixOf(entry) + " " + how);
    }

    // The tables, stream and outcome are borrowed and must outlive the report; comparePair keeps
    // them alive for as long as it writes records.
    const RoutingTable& m_sim;
    const RoutingTable& m_live;
    std::ostream& m_out;
    const uint32_t m_mask;
    CaseOutcome* m_outcome;
    // Entries written in each section. They start at zero for each report, so the headings appear
    // again for the next router.
    int m_onlySim = 0, m_onlyLive = 0, m_differ = 0, m_balanceSim = 0, m_balanceLive = 0;
    bool m_exact = false;
    bool m_inexact = false;
};

// Compares the tables simFile and liveFile of router `key` into the case summary `out`. A pair whose two
// tables were read counts as compared in `outcome`; otherwise its unread tables are noted there.
void comparePair(const std::string& key, const std::string& casePath, const std::string& simFile,
                 const std::string& liveFile, std::ostream& out, CaseOutcome& outcome) {
    const std::string simPath = casePath + "/SimulationRoutingTable/" + simFile;
    RoutingTable simTable(key);
    RoutingTable liveTable(key);
    // Both reads are done before either result is checked, so a pair with two unreadable tables
    // has both of them noted.
    const bool simRead = simTable.ReadRTData(simPath);
    const bool liveRead = liveTable.ReadRTData(casePath + "/RoutingTable/" + liveFile);
    if (!simRead)
        outcome.unreadTables.push_back("SimulationRoutingTable/" + simFile);
    if (!liveRead)
        outcome.unreadTables.push_back("RoutingTable/" + liveFile);
    if (simRead && liveRead)
        outcome.comparedRouters.push_back(key);
    RoutingTableCmp cmp({&simTable, 0}, {&liveTable, 0});
    // The search covers the whole path, so the text in a folder name above the table turns the
    // option on as well as in the file name.
    if (simPath.find("MPLS Cloud") != std::string::npos)
        cmp.m_dwOptions |= RoutingTableCmp::kOptMplsCloud;
    cmp.CompareRT(true, nullptr);

    out << "router " << key << " compare result as follows: " << '\n' << '\n';
    // Unless both tables were read, the report gets no outcome: its lines still go to the summary,
    // but routes that look one-sided because a table is missing are not counted as differing. The
    // case can then end as NotCompared instead of Differs.
    PairReport report(simTable, liveTable, out, simRead && liveRead ? &outcome : nullptr);
    for (const RTCmpRecord& record : cmp.m_results)
        report.write(record);
    if (report.completelyEqual())
        out << kEqualLine << '\n';
    out << '\n';
}

} // namespace

// Pairs the files of the two table folders by router key. A file without a partner gets no
// section, and when nothing pairs up comparedRouters stays empty, which makes the verdict
// NotCompared.
void CatalogueRun::CompareCase(const std::string& casePath) {
    const std::vector<Pathname> simFiles = listEntries(casePath + "/SimulationRoutingTable/");
    const std::vector<Pathname> liveFiles = listEntries(casePath + "/RoutingTable/");
    // Appended before the summary is opened, so that a call adds exactly one outcome even when it
    // fails; CompareCatalogue counts on that to find its place. The reference holds only while
    // nothing else is appended to the vector.
    CaseOutcome& outcome = caseOutcomes.emplace_back();
    outcome.casePath = casePath;
    // The last part of the case path names the file, so G/K gives G/K/KSummary.txt. Truncating
    // replaces the summary of an earlier run.
    std::ofstream out(casePath + "/" + Pathname(casePath).file() + "Summary.txt",
                      std::ios::binary | std::ios::trunc);
    if (!out) {
        outcome.summaryWritten = false;
        return;
    }
    // Every match is compared, not just the first: two simulated files and one live file with the
    // key R1 give two sections for R1.
    for (const Pathname& s : simFiles)
        for (const Pathname& l : liveFiles)
            if (routerKey(s.file()) == routerKey(l.file()))
                comparePair(routerKey(s.file()), casePath, s.file(), l.file(), out, outcome);
}

void CatalogueRun::WriteRouteEntry(const RoutingTableEntry& entry, std::ostream& out) {
    out << "        " << RoutingTable::GetAlgorithmNameByType(entry.algorithm, entry.flag) << ' '
        << entry.destIp.textForm() << '/' << IpAddress::getMaskLength(entry.mask) << ' ' << '['
        << entry.adminDist << '/' << entry.metric << "] ";
    // A connected route has no next hop to show, so only its interface is named.
    if (entry.algorithm == ZT_RA_CONNECTED)
        out << "is directly connected " << entry.interfaceName;
    else
        out << entry.nextHopIp.textForm() << ' ' << entry.interfaceName << ' ';
    out << '\n';
}
