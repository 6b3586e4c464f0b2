#include "ResultsJson.h"

#include "CaseOutcome.h"
#include "RouterFindings.h"
#include "topomason/RoutingTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QJsonArray texts(const std::vector<std::string>& list) {
    QJsonArray array;
    for (const std::string& s : list)
        array.append(text(s));
    return array;
}

// A route with the fields the case summary prints; a directly connected route has no next hop.
QJsonObject routeObject(const RoutingTableEntry& entry) {
    QJsonObject route{
        {"algorithm", text(RoutingTable::GetAlgorithmNameByType(entry.algorithm, entry.flag))},
        {"destination", text(entry.destIp.textForm())},
        {"prefixLength", IpAddress::getMaskLength(entry.mask)},
        {"adminDistance", entry.adminDist},
        {"metric", static_cast<qint64>(entry.metric)},
        {"interface", text(entry.interfaceName)},
    };
    route["nextHop"] =
        entry.algorithm == ZT_RA_CONNECTED ? QJsonValue() : QJsonValue(text(entry.nextHopIp.textForm()));
    return route;
}

QJsonObject routerObject(const RouterFindings& findings) {
    using Kind = RouterFindings::Kind;
    QJsonArray onlySim, onlyLive, different;
    for (const RouterFindings::Route& r : findings.routes) {
        switch (r.kind) {
        case Kind::Different:
            different.append(
                QJsonObject{{"simulation", routeObject(r.simulation)}, {"live", routeObject(r.live)}});
            break;
        case Kind::OnlySimulation:
        case Kind::LoadBalanceSimulation: {
            QJsonObject route = routeObject(r.simulation);
            route["loadBalance"] = r.kind == Kind::LoadBalanceSimulation;
            onlySim.append(route);
            break;
        }
        case Kind::OnlyLive:
        case Kind::LoadBalanceLive: {
            QJsonObject route = routeObject(r.live);
            route["loadBalance"] = r.kind == Kind::LoadBalanceLive;
            onlyLive.append(route);
            break;
        }
        }
    }
    return {{"router", text(findings.router)},
            {"onlyInSimulation", onlySim},
            {"onlyLive", onlyLive},
            {"different", different}};
}

// The fields of a case other than its differing routers.
QJsonObject caseObject(const CaseOutcome& outcome) {
    const std::string reason =
        outcome.verdict() == CaseOutcome::Verdict::NotCompared ? outcome.notComparedReason() : "";
    return {{"group", text(outcome.group)},
            {"name", text(outcome.name)},
            {"position", static_cast<qint64>(outcome.position)},
            {"outcome", OutcomeName(outcome)},
            {"reason", reason.empty() ? QJsonValue() : QJsonValue(text(reason))},
            {"routersCompared", texts(outcome.comparedRouters)},
            {"unreadTables", texts(outcome.unreadTables)},
            {"differingRoutes", static_cast<qint64>(outcome.differingRoutes)}};
}

std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The members of an object's text without its braces.
std::string members(const QJsonObject& object) {
    const std::string all = compact(object);
    return all.substr(1, all.size() - 2);
}

} // namespace

const char* OutcomeName(const CaseOutcome& outcome) {
    switch (outcome.verdict()) {
    case CaseOutcome::Verdict::Equal:
        return "equal";
    case CaseOutcome::Verdict::Differs:
        return "differs";
    case CaseOutcome::Verdict::NotCompared:
        return "notCompared";
    }
    return "";
}

QJsonObject ResultsTotals(const std::vector<std::string>& outcomes) {
    qint64 equal = 0, differ = 0, notCompared = 0;
    for (const std::string& o : outcomes) {
        equal += o == "equal";
        differ += o == "differs";
        notCompared += o == "notCompared";
    }
    return {{"cases", static_cast<qint64>(outcomes.size())},
            {"equal", equal},
            {"differ", differ},
            {"notCompared", notCompared},
            {"failing", static_cast<qint64>(outcomes.size()) - equal}};
}

ResultsJson::ResultsJson(std::ostream& stream) : out(stream) {}

void ResultsJson::Begin(const ResultsHead& head) {
    const QJsonObject fields{{"format", "diffhound-results"},
                             {"version", 1},
                             {"catalogue", text(head.catalogue)},
                             {"catalogueCases", static_cast<qint64>(head.catalogueCases)},
                             {"shard", QJsonObject{{"index", head.shardIndex}, {"count", head.shardCount}}}};
    out << "{" << members(fields) << ",\n\"cases\":[";
}

void ResultsJson::RouterDiffers(const RouterFindings& findings) {
    openCase();
    out << (routerWritten ? ",\n" : "\n") << compact(routerObject(findings));
    routerWritten = true;
}

void ResultsJson::CaseCompared(const CaseOutcome& outcome) {
    openCase();
    out << "]," << members(caseObject(outcome)) << "}";
    outcomes.push_back(OutcomeName(outcome));
    caseOpen = false;
}

void ResultsJson::End(bool interrupted) {
    out << "\n],\n\"interrupted\":" << (interrupted ? "true" : "false")
        << ",\n\"totals\":" << compact(ResultsTotals(outcomes)) << "}\n";
    out.flush();
}

void ResultsJson::openCase() {
    if (caseOpen)
        return;
    out << (outcomes.empty() ? "\n" : ",\n") << "{\"differingRouters\":[";
    caseOpen = true;
    routerWritten = false;
}
