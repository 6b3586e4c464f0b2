/*
 * Joins the JSON results of several shards into one document for the whole run. MergeResults reads
 * every file through readShard, gathers the cases in a map keyed by position, and lets checkWhole
 * confirm that nothing is absent or doubled. Only then are the totals counted afresh and the
 * output written through a ReplacementStream, so a refused merge leaves outFile untouched.
 */
#include "ResultsMerge.h"

#include "ReplacementStream.h"
#include "ResultsJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <ostream>
#include <set>

namespace {

// Reads one shard's results; "" or why it cannot be merged.
std::string readShard(const std::string& path, QJsonObject& shard) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot be read";
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // After a failed parse this is an empty object, so it can be set before the error is checked.
    shard = document.object();
    if (error.error != QJsonParseError::NoError)
        return "is no JSON document (" + error.errorString().toStdString() + ")";
    if (shard["format"].toString() != "diffhound-results" || shard["version"].toInt() != 1)
        return "holds no diffhound results of version 1";
    // The default of true also refuses a document where the field is absent or no boolean.
    if (shard["interrupted"].toBool(true))
        return "is the result of a run that was interrupted";
    return {};
}

std::string shardText(const QJsonObject& shard) {
    return std::to_string(shard["shard"]["index"].toInt()) + "/" +
           std::to_string(shard["shard"]["count"].toInt());
}

// "" when the shards make up one whole run; otherwise what is wrong.
std::string checkWhole(const std::vector<QJsonObject>& shards, const std::map<qint64, QJsonObject>& cases,
                       size_t entries) {
    // Needs at least one shard; MergeResults returns early when the list is empty.
    const auto caseCount = static_cast<size_t>(shards.front()["catalogueCases"].toInteger());
    const QJsonObject& first = shards.front();
    std::set<int> indexes;
    for (const QJsonObject& shard : shards) {
        if (shard["shard"]["count"].toInt() != first["shard"]["count"].toInt() ||
            shard["catalogueCases"].toInteger() != first["catalogueCases"].toInteger())
            return "shard " + shardText(shard) + " is not of the same run as shard " + shardText(first);
        if (!indexes.insert(shard["shard"]["index"].toInt()).second)
            return "shard " + shardText(shard) + " is given twice";
    }
    const int count = first["shard"]["count"].toInt();
    // The loop has shown the indexes to be distinct, so as many as the count, from 1 up to the
    // count, means all of them. Shards 1 and 3 of 3 fail on the size.
    if (static_cast<int>(shards.size()) != count || *indexes.begin() != 1 || *indexes.rbegin() != count)
        return "the shards given are not all of the " + std::to_string(count) + " shards of the run";
    // Comparing both numbers finds doubles: positions 1, 2, 2, 4 of 4 cases make 4 entries but
    // only 3 keys. Distinct positions that run from 1 to the case count leave no gap.
    const bool eachOnce = entries == caseCount && cases.size() == caseCount &&
                          (cases.empty() || (cases.begin()->first == 1 &&
                                             cases.rbegin()->first == static_cast<qint64>(caseCount)));
    if (!eachOnce)
        return "the shards do not hold each of the catalogue's " + std::to_string(caseCount) + " cases once";
    return {};
}

} // namespace

int MergeResults(const std::string& outFile, const std::vector<std::string>& shardFiles, std::ostream& out,
                 std::ostream& err) {
    if (shardFiles.empty()) {
        err << "diffhound: --merge needs the results of the shards to merge\n";
        return 2;
    }
    std::vector<QJsonObject> shards;
    std::map<qint64, QJsonObject> cases; // by position in the catalogue
    size_t entries = 0;
    for (const std::string& path : shardFiles) {
        QJsonObject shard;
        if (const std::string problem = readShard(path, shard); !problem.empty()) {
            err << "diffhound: " << path << " " << problem << "\n";
            return 2;
        }
        for (const QJsonValue& c : shard["cases"].toArray()) {
            // A repeated position overwrites the earlier case, but entries still grows, which is
            // how checkWhole notices.
            cases[c["position"].toInteger()] = c.toObject();
            ++entries;
        }
        shards.push_back(shard);
    }
    if (const std::string problem = checkWhole(shards, cases, entries); !problem.empty()) {
        err << "diffhound: cannot merge: " << problem << "\n";
        return 2;
    }

    QJsonArray merged;
    std::vector<std::string> outcomes;
    // The map runs in ascending position, so the order in which the files were given does not
    // matter.
    for (const auto& [position, c] : cases) {
        merged.append(c);
        outcomes.push_back(c["outcome"].toString().toStdString());
    }
    // The copy keeps the format, version, catalogue and case count of the first shard; the fields
    // that describe only a part are replaced below.
    QJsonObject whole = shards.front();
    whole["shard"] = QJsonObject{{"index", 1}, {"count", 1}};
    whole["cases"] = merged;
    whole["totals"] = ResultsTotals(outcomes);
    ReplacementStream file(outFile);
    file << QJsonDocument(whole).toJson().toStdString();
    // This also catches an outFile that could not be opened, since the stream is then already bad.
    if (!file.Commit()) {
        err << "diffhound: cannot write " << outFile << "\n";
        return 1;
    }
    const QJsonObject totals = whole["totals"].toObject();
    out << totals["differ"].toInteger() << " of " << totals["cases"].toInteger() << " cases differ, "
        << totals["notCompared"].toInteger() << " not compared\n";
    // A case that was not compared counts as failing here too.
    return totals["failing"].toInteger() == 0 ? 0 : 1;
}
