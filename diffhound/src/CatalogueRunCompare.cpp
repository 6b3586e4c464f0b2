// The case summary: one section per router whose simulated and live tables were compared.
#include "CatalogueListing.h"
#include "CatalogueRun.h"
#include "ReplacementStream.h"
#include "schemavault/CRouteDataCenter.h"
#include "topomason/RoutingTable.h"
#include "topomason/RoutingTableCmp.h"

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

// Writes the records of one compared pair; each section heading comes once, before its first entry. Each
// route written is also noted in `findings` (when given).
class PairReport {
public:
    PairReport(const RoutingTable& sim, const RoutingTable& live, std::ostream& out, RouterFindings* findings)
        : m_sim(sim), m_live(live), m_out(out), m_mask(CRouteDataCenter::GetEqualLogic16Bit()),
          m_findings(findings) {}

    void write(const RTCmpRecord& r) {
        if (r.dwFlag == 0) {
            m_exact = true;
            return;
        }
        const RoutingTableEntry* s = m_sim.GetRTEntryByIndex(r.dwSimIndex);
        const RoutingTableEntry* l = m_live.GetRTEntryByIndex(r.dwLiveIndex);
        if (r.dwFlag & RoutingTableCmp::kOnlySim)
            return oneSide(s, m_onlySim, kOnlySimHeading, "", Kind::OnlySimulation);
        if (r.dwFlag & RoutingTableCmp::kOnlyLive)
            return oneSide(l, m_onlyLive, kOnlyLiveHeading, "", Kind::OnlyLive);
        if (s && l) {
            m_inexact = true;
            if ((r.dwFlag | m_mask) == m_mask)
                return;
            if (m_differ++ == 0)
                m_out << kDifferHeading << '\n';
            note(Kind::Different, *s, *l);
            m_out << '\n' << "        SimulationRoutingTable is:";
            CatalogueRun::WriteRouteEntry(*s, m_out);
            m_out << "        LiveRoutingTable       is:";
            CatalogueRun::WriteRouteEntry(*l, m_out);
        } else if (s) {
            oneSide(s, m_balanceSim, kBalanceSimHeading,
                    "              SimulationRoutingTable is:", Kind::LoadBalanceSimulation);
        } else if (l) {
            oneSide(l, m_balanceLive, kBalanceLiveHeading,
                    "              LiveRoutingTable is:", Kind::LoadBalanceLive);
        }
    }

    // True when some record was an exact match and every other record found was one too.
    bool completelyEqual() const { return m_exact && !m_inexact; }

private:
    using Kind = RouterFindings::Kind;

    void oneSide(const RoutingTableEntry* entry, int& count, const char* heading, const char* label,
                 Kind kind) {
        if (!entry)
            return;
        m_inexact = true;
        const bool live = kind == Kind::OnlyLive || kind == Kind::LoadBalanceLive;
        note(kind, live ? RoutingTableEntry{} : *entry, live ? *entry : RoutingTableEntry{});
        if (count++ == 0)
            m_out << '\n' << heading << '\n';
        m_out << label;
        CatalogueRun::WriteRouteEntry(*entry, m_out);
    }

    void note(Kind kind, const RoutingTableEntry& sim, const RoutingTableEntry& live) {
        if (m_findings)
            m_findings->routes.push_back({kind, sim, live});
    }

    const RoutingTable& m_sim;
    const RoutingTable& m_live;
    std::ostream& m_out;
    const uint32_t m_mask;
    RouterFindings* m_findings;
    int m_onlySim = 0, m_onlyLive = 0, m_differ = 0, m_balanceSim = 0, m_balanceLive = 0;
    bool m_exact = false;
    bool m_inexact = false;
};

// Notes in `outcome` what the comparison of one router found, and hands its findings to the listener.
void noteFindings(const CatalogueRun& run, const RouterFindings& findings, CaseOutcome& outcome) {
    if (findings.routes.empty())
        return;
    CaseOutcome::DifferingRouter& router = outcome.differingRouters.emplace_back();
    router.router = findings.router;
    router.routes = findings.routes.size();
    for (size_t i = 0; i < findings.routes.size() && i < run.linesKeptPerRouter; ++i)
        router.lines.push_back(findings.Describe(findings.routes[i]));
    outcome.differingRoutes += router.routes;
    if (run.listener)
        run.listener->OnRouterDiffers(outcome, findings);
}

// Compares the tables simFile and liveFile of router `key` into the case summary `out`. A pair whose two
// tables were read counts as compared in `outcome`; otherwise its unread tables are noted there.
void comparePair(const CatalogueRun& run, const std::string& key, const std::string& casePath,
                 const std::string& simFile, const std::string& liveFile, std::ostream& out,
                 CaseOutcome& outcome) {
    const std::string simPath = casePath + "/SimulationRoutingTable/" + simFile;
    RoutingTable simTable(key);
    RoutingTable liveTable(key);
    const bool simRead = simTable.ReadRTData(simPath);
    const bool liveRead = liveTable.ReadRTData(casePath + "/RoutingTable/" + liveFile);
    if (!simRead)
        outcome.unreadTables.push_back("SimulationRoutingTable/" + simFile);
    if (!liveRead)
        outcome.unreadTables.push_back("RoutingTable/" + liveFile);
    if (simRead && liveRead)
        outcome.comparedRouters.push_back(key);
    RoutingTableCmp cmp({&simTable, 0}, {&liveTable, 0});
    if (simPath.find("MPLS Cloud") != std::string::npos)
        cmp.m_dwOptions |= RoutingTableCmp::kOptMplsCloud;
    cmp.CompareRT(true, nullptr);

    out << "router " << key << " compare result as follows: " << '\n' << '\n';
    RouterFindings findings{key, {}};
    PairReport report(simTable, liveTable, out, simRead && liveRead ? &findings : nullptr);
    for (const RTCmpRecord& record : cmp.m_results)
        report.write(record);
    if (report.completelyEqual())
        out << kEqualLine << '\n';
    out << '\n';
    noteFindings(run, findings, outcome);
}

} // namespace

void CatalogueRun::CompareCase(const std::string& casePath) {
    const std::vector<Pathname> simFiles = listEntries(casePath + "/SimulationRoutingTable/");
    const std::vector<Pathname> liveFiles = listEntries(casePath + "/RoutingTable/");
    CaseOutcome& outcome = caseOutcomes.emplace_back();
    outcome.casePath = casePath;
    outcome.name = Pathname(casePath).file();
    outcome.group = Pathname(casePath.substr(0, casePath.size() - outcome.name.size() - 1)).file();
    ReplacementStream out(casePath + "/" + outcome.name + "Summary.txt");
    if (!out) {
        outcome.summaryWritten = false;
        return;
    }
    for (const Pathname& s : simFiles)
        for (const Pathname& l : liveFiles)
            if (routerKey(s.file()) == routerKey(l.file()))
                comparePair(*this, routerKey(s.file()), casePath, s.file(), l.file(), out, outcome);
    outcome.summaryWritten = out.Commit();
}

void CatalogueRun::WriteRouteEntry(const RoutingTableEntry& entry, std::ostream& out) {
    out << "        " << RoutingTable::GetAlgorithmNameByType(entry.algorithm, entry.flag) << ' '
        << entry.destIp.textForm() << '/' << IpAddress::getMaskLength(entry.mask) << ' ' << '['
        << entry.adminDist << '/' << entry.metric << "] ";
    if (entry.algorithm == ZT_RA_CONNECTED)
        out << "is directly connected " << entry.interfaceName;
    else
        out << entry.nextHopIp.textForm() << ' ' << entry.interfaceName << ' ';
    out << '\n';
}
