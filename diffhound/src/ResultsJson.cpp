/*
 * Writes the JSON results of a run piece by piece, without building the whole document in memory.
 * Routes are formatted by hand into strings, while the smaller objects go through Qt's JSON
 * classes and are spliced in as text. ResultsJson keeps the commas and brackets right with
 * caseOpen, routerWritten and the list of outcomes, which also yields the totals. Begin leaves the
 * document and its array of cases open, so the output is valid JSON only once End has run.
 */
#include "ResultsJson.h"

#include "CaseOutcome.h"
#include "RouterFindings.h"
#include "topomason/RoutingTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <optional>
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

// Appends `s` as a JSON string; bytes that are no UTF-8 become U+FFFD.
void appendString(std::string& out, const std::string& s) {
    // Pure ASCII needs no conversion, which spares most strings the round trip through QString.
    const bool plain =
        std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string utf8 = plain ? s : QString::fromStdString(s).toStdString();
    out += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Appends a route with the fields the case summary prints; a directly connected route has no next hop.
// `loadBalance` is written for routes of one side only.
void appendRoute(std::string& out, const RoutingTableEntry& entry, std::optional<bool> loadBalance) {
    // The members are written in a fixed order. The address texts are inserted without escaping,
    // so they must hold no quote or backslash.
    out += "{\"algorithm\":";
    appendString(out, RoutingTable::GetAlgorithmNameByType(entry.algorithm, entry.flag));
    out += ",\"destination\":\"" + entry.destIp.textForm() + "\",\"prefixLength\":";
    out += std::to_string(IpAddress::getMaskLength(entry.mask)) + ",\"adminDistance\":";
    out += std::to_string(entry.adminDist) + ",\"metric\":" + std::to_string(entry.metric) + ",\"nextHop\":";
    out += entry.algorithm == ZT_RA_CONNECTED ? "null" : "\"" + entry.nextHopIp.textForm() + "\"";
    out += ",\"interface\":";
    appendString(out, entry.interfaceName);
    // This tests whether a value was given, not whether it is true: false is still written, and
    // only nullopt leaves the member out.
    if (loadBalance)
        out += *loadBalance ? ",\"loadBalance\":true" : ",\"loadBalance\":false";
    out += '}';
}

// Appends the routes of `findings` of the kinds given (the first of one side, the second its load-balance
// leftovers) as a JSON array.
void appendOneSide(std::string& out, const RouterFindings& findings, RouterFindings::Kind kind,
                   RouterFindings::Kind balanceKind, bool live) {
    out += '[';
    bool first = true;
    for (const RouterFindings::Route& r : findings.routes) {
        if (r.kind != kind && r.kind != balanceKind)
            continue;
        out += first ? "" : ",";
        first = false;
        // `live` selects the side of the finding that is filled in for this list, and a route of
        // the balance kind gets "loadBalance":true.
        appendRoute(out, live ? r.live : r.simulation, r.kind == balanceKind);
    }
    out += ']';
}

// One differing router: its routes only in the simulation, only live, and the pairs that differ.
std::string routerJson(const RouterFindings& findings) {
    using Kind = RouterFindings::Kind;
    // Load-balance leftovers share the list of their side, and only the kind Different gives pairs
    // with both routes.
    std::string out = "{\"router\":";
    appendString(out, findings.router);
    out += ",\"onlyInSimulation\":";
    appendOneSide(out, findings, Kind::OnlySimulation, Kind::LoadBalanceSimulation, false);
    out += ",\"onlyLive\":";
    appendOneSide(out, findings, Kind::OnlyLive, Kind::LoadBalanceLive, true);
    out += ",\"different\":[";
    bool first = true;
    for (const RouterFindings::Route& r : findings.routes) {
        if (r.kind != Kind::Different)
            continue;
        out += first ? "{\"simulation\":" : ",{\"simulation\":";
        first = false;
        appendRoute(out, r.simulation, std::nullopt);
        out += ",\"live\":";
        appendRoute(out, r.live, std::nullopt);
        out += '}';
    }
    return out + "]}";
}

// The fields of a case other than its differing routers.
QJsonObject caseObject(const CaseOutcome& outcome) {
    const std::string reason =
        outcome.verdict() == CaseOutcome::Verdict::NotCompared ? outcome.notComparedReason() : "";
    // An empty reason becomes JSON null, so "reason" is present in every case.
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
    // Dropping the outer braces lets the fields join an object that is still being written:
    // {"a":1} becomes "a":1. The object must not be empty, or the comma the callers put next to it
    // would stand alone.
    const std::string all = compact(object);
    return all.substr(1, all.size() - 2);
}

} // namespace

const char* OutcomeName(const CaseOutcome& outcome) {
    // ResultsTotals compares against these same names, so a name changed here must change there
    // too.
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
    // "failing" is everything not equal: 10 cases with 7 equal, 2 differing and 1 not compared
    // give 3. An outcome of another name would count in "cases" and "failing" only.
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
    // Must come before the comma is chosen, since opening a new case resets routerWritten.
    openCase();
    out << (routerWritten ? ",\n" : "\n") << routerJson(findings);
    routerWritten = true;
}

void ResultsJson::CaseCompared(const CaseOutcome& outcome) {
    // Opens the case if no router differed, which leaves its "differingRouters" an empty array.
    openCase();
    out << "]," << members(caseObject(outcome)) << "}";
    // Recorded only once the case is written, because openCase takes an empty list to mean that no
    // case precedes it and no comma is needed.
    outcomes.push_back(OutcomeName(outcome));
    caseOpen = false;
}

void ResultsJson::End(bool interrupted) {
    // Closes the array of cases that Begin opened. MergeResults reads "interrupted" and refuses a
    // shard where it is true.
    out << "\n],\n\"interrupted\":" << (interrupted ? "true" : "false")
        << ",\n\"totals\":" << compact(ResultsTotals(outcomes)) << "}\n";
    out.flush();
}

void ResultsJson::openCase() {
    // Both RouterDiffers and CaseCompared call this, so a case already open is left as it is.
    if (caseOpen)
        return;
    out << (outcomes.empty() ? "\n" : ",\n") << "{\"differingRouters\":[";
    caseOpen = true;
    routerWritten = false;
}
