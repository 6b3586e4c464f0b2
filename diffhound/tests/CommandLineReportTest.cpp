// The command line's reports: JSON and JUnit read back, the text report's limits, folders without cases,
// and shards merged into the whole run.
#include "CommandLineRun.h"
#include "ResultsMerge.h"
#include "support/CaseFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

using Format = CommandLineRunOptions::Format;

// The options come as a copy, so the folder set here does not reach the caller's object, which
// several tests use again.
int runCatalogue(const std::string& folder, std::ostream& out, std::ostream& err,
                 CommandLineRunOptions options = {}) {
    options.catalogueDir = folder;
    return runCatalogueFromCommandLine(options, out, err);
}

// A file that cannot be opened or parsed is recorded as a failure without ending the test. The
// caller then gets an empty object, and its own checks fail as well.
QJsonObject readJson(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A case summary's entry line for a route of the JSON results.
std::string entryLine(const QJsonObject& r) {
    std::string line =
        "        " + r["algorithm"].toString().toStdString() + " " +
        r["destination"].toString().toStdString() + "/" + std::to_string(r["prefixLength"].toInt()) + " [" +
        std::to_string(r["adminDistance"].toInt()) + "/" + std::to_string(r["metric"].toInteger()) + "] ";
    const std::string itf = r["interface"].toString().toStdString();
    // A null next hop marks a directly connected route. Its line has no space at the end, while
    // the other form has one, just as in the summary files.
    return line + (r["nextHop"].isNull() ? "is directly connected " + itf
                                         : r["nextHop"].toString().toStdString() + " " + itf + " ");
}

// The entry lines a case summary must hold for the JSON results of a case, with their labels.
std::vector<std::string> expectedEntryLines(const QJsonObject& c) {
    std::vector<std::string> lines;
    for (const QJsonValue& router : c["differingRouters"].toArray()) {
        // Routes left over from an equal-cost group carry a label in front of the entry, and plain
        // one-sided routes do not.
        for (const QJsonValue& r : router["onlyInSimulation"].toArray())
            lines.push_back((r["loadBalance"].toBool() ? "              SimulationRoutingTable is:" : "") +
                            entryLine(r.toObject()));
        for (const QJsonValue& r : router["onlyLive"].toArray())
            lines.push_back((r["loadBalance"].toBool() ? "              LiveRoutingTable is:" : "") +
                            entryLine(r.toObject()));
        for (const QJsonValue& pair : router["different"].toArray()) {
            // A differing pair gives two lines. The spaces before "is:" in the live label belong
            // to the summary's layout and must match exactly.
            lines.push_back("        SimulationRoutingTable is:" + entryLine(pair["simulation"].toObject()));
            lines.push_back("        LiveRoutingTable       is:" + entryLine(pair["live"].toObject()));
        }
    }
    // The results group routes by kind while a summary has an order of its own. Sorting both sides
    // makes the comparison independent of order, yet a missing or doubled line still shows.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// True for a line with "[distance/metric]" in it.
bool isEntryLine(const std::string& line) {
    const size_t open = line.find('[');
    unsigned distance = 0, metric = 0;
    char close = 0;
    // All three conversions must succeed and the last character must be the closing bracket:
    // "[110/2]" gives 110, 2 and ']'. The test for npos comes first, since the offset is valid
    // only when a bracket was found. Headings and labels without such a pair are skipped.
    return open != std::string::npos &&
           std::sscanf(line.c_str() + open, "[%u/%u%c", &distance, &metric, &close) == 3 && close == ']';
}

// The entry lines of a case summary.
std::vector<std::string> summaryEntryLines(const std::string& summary) {
    std::vector<std::string> lines;
    std::istringstream in(summary);
    for (std::string line; std::getline(in, line);)
        if (isEntryLine(line))
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A case whose live R1 holds `extra` routes of its own, beside the 3 routes of the simulated R1.
void writeCaseWithManyDifferences(const TempFolder& dir, const std::string& casePath, int extra) {
    // The equal case is written first and then R1's live table is replaced, so R2 stays equal and
    // all differences belong to R1. The counter fills one octet, so extra may be 256 at most.
    writeTwoRouterCase(dir, casePath);
    std::string rows;
    for (int i = 0; i < extra; ++i)
        rows +=
            row("Static", "172.16." + std::to_string(i) + ".0", "255.255.255.0", 1, 0, "Gi0/0", "10.0.12.2");
    dir.Write(casePath + "/RoutingTable/R1$live.txt", tableFile({rows}));
}

} // namespace

// Compares two independent outputs of one run: the JSON results and the summary files in the case
// folders. Route lines rebuilt from the JSON must be the same as those found in the summary.
TEST(CommandLineReportTest, JsonHoldsEveryCaseAsItsSummarySaysIt) {
    TempFolder dir;
    const std::string catalogue = copySampleCatalogue(dir, "Simulation Test");
    std::ostringstream out, err;
    CommandLineRunOptions options;
    options.format = Format::Json;
    options.outputFile = dir.File("results.json");
    EXPECT_EQ(runCatalogue(catalogue, out, err, options), 1);
    // With the report going into a file, standard output holds only the closing line.
    EXPECT_EQ(out.str(), "3 of 8 cases differ, 0 not compared\n");
    const QJsonObject results = readJson(options.outputFile);
    EXPECT_EQ(results["format"].toString(), "diffhound-results");
    EXPECT_EQ(results["catalogueCases"].toInt(), 8);
    EXPECT_FALSE(results["interrupted"].toBool());
    // The 5 equal and 3 differing cases make 8. The failing number adds up the differing cases and
    // those not compared, here 3 and 0.
    EXPECT_EQ(results["totals"].toObject(),
              (QJsonObject{{"cases", 8}, {"equal", 5}, {"differ", 3}, {"notCompared", 0}, {"failing", 3}}));
    const QJsonArray cases = results["cases"].toArray();
    // The test stops here on a wrong size, because the code below reads the third case by its
    // index.
    ASSERT_EQ(cases.size(), 8);
    for (int i = 0; i < cases.size(); ++i) {
        const QJsonObject c = cases[i].toObject();
        const std::string name = c["name"].toString().toStdString();
        SCOPED_TRACE(name);
        // Positions count from 1, in the order of the array.
        EXPECT_EQ(c["position"].toInt(), i + 1);
        const std::string summary = dir.Read("Simulation Test/" + c["group"].toString().toStdString() + "/" +
                                             name + "/" + name + "Summary.txt");
        EXPECT_EQ(c["outcome"].toString(),
                  summary.find("Fail to compare") == std::string::npos ? "equal" : "differs");
        EXPECT_EQ(expectedEntryLines(c), summaryEntryLines(summary));
        size_t routers = 0;
        // Counts the listed routers that have a section in the summary. Equality with the length
        // of the list means that none is listed without one.
        for (const QJsonValue& r : c["routersCompared"].toArray())
            routers +=
                summary.find("router " + r.toString().toStdString() + " compare result") != std::string::npos;
        EXPECT_EQ(routers, static_cast<size_t>(c["routersCompared"].toArray().size()));
    }
    // Index 2 is the case at position 3. Its two differing routes both belong to router P2, which
    // is why the case's total and the size of P2's list agree.
    const QJsonObject ring = cases[2].toObject();
    EXPECT_EQ(ring["name"].toString(), "Ring6");
    EXPECT_EQ(ring["differingRoutes"].toInt(), 2);
    EXPECT_EQ(ring["differingRouters"][0]["router"].toString(), "P2");
    EXPECT_EQ(ring["differingRouters"][0]["different"].toArray().size(), 2);
    // A case that was compared has no reason to give, and the field is then null.
    EXPECT_TRUE(ring["reason"].isNull());
}

// The interface name holds a quote, a backslash, a control character and a byte that is not valid
// UTF-8. Written unescaped, these would break the document or make the parser refuse it.
TEST(CommandLineReportTest, JsonStaysReadableWithOddNamesInTheTables) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/k");
    dir.Write("G/k/RoutingTable/R1$live.txt",
              tableFile({row("Static", "172.16.0.0", "255.255.0.0", 1, 0, "Gi\"0\\1\x01\xff", "10.0.12.2")}));
    std::ostringstream out, err;
    CommandLineRunOptions options;
    options.format = Format::Json;
    options.outputFile = dir.File("results.json");
    EXPECT_EQ(runCatalogue(dir.Path(), out, err, options), 1);
    const QJsonObject results = readJson(options.outputFile);
    const QJsonValue route = results["cases"][0]["differingRouters"][0]["onlyLive"][0];
    // The first three come back unchanged, while the invalid byte 0xff has become the replacement
    // character U+FFFD.
    EXPECT_EQ(route["interface"].toString(), QString::fromUtf8("Gi\"0\\1\u0001\uFFFD"));
    EXPECT_EQ(route["destination"].toString(), "172.16.0.0");
    EXPECT_FALSE(route["loadBalance"].toBool());
}

TEST(CommandLineReportTest, JUnitHasOneFailurePerDifferingRouterAndAnErrorPerCaseNotCompared) {
    TempFolder dir;
    const std::string catalogue = copySampleCatalogue(dir, "cat");
    // Without its live tables the case cannot be compared, so it must appear as an error and not
    // as a failure.
    std::filesystem::remove_all(catalogue + "/Campus/Triangle/RoutingTable"); // no longer compared
    std::ostringstream out, err;
    CommandLineRunOptions options;
    options.format = Format::JUnit;
    // No output file is set, so the XML goes to standard output and the closing line moves to
    // standard error. That keeps the XML a document of its own.
    EXPECT_EQ(runCatalogue(catalogue, out, err, options), 1);
    EXPECT_EQ(err.str(), "3 of 8 cases differ, 1 not compared\n");

    QXmlStreamReader xml(QString::fromStdString(out.str()));
    std::map<std::string, std::vector<std::string>> findings; // case -> failure messages and errors
    std::string testCase;
    QXmlStreamAttributes suite;
    // The reader meets each testcase before the failures inside it, so testCase names the case
    // that a message belongs to. Looking the key up creates an entry even for a case without
    // messages, which lets the size of the map count the passing cases too.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"testsuite")
            suite = xml.attributes();
        else if (xml.name() == u"testcase")
            findings[testCase = xml.attributes().value("classname").toString().toStdString() + "/" +
                                xml.attributes().value("name").toString().toStdString()];
        else if (xml.name() == u"failure" || xml.name() == u"error")
            findings[testCase].push_back(xml.name().toString().toStdString() + ": " +
                                         xml.attributes().value("message").toString().toStdString());
    }
    // The loop also ends at malformed XML, so without this check a broken report would only look
    // like a short one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(suite.value("tests"), u"8");
    // The attribute counts failing cases, not messages: Ring6 gives one message and Branches and
    // Square-ECMP give two each, five in all for 3 cases.
    EXPECT_EQ(suite.value("failures"), u"3");
    EXPECT_EQ(suite.value("errors"), u"1");
    using Lines = std::vector<std::string>;
    EXPECT_EQ(findings.size(), 8u);
    EXPECT_EQ(findings["Backbone/Ring6"], (Lines{"failure: router P2: 2 route(s) differ"}));
    EXPECT_EQ(findings["Campus/Branches"],
              (Lines{"failure: router BR1: 1 route(s) differ", "failure: router HQ: 1 route(s) differ"}));
    EXPECT_EQ(findings["Campus/Square-ECMP"],
              (Lines{"failure: router A1: 2 route(s) differ", "failure: router A2: 1 route(s) differ"}));
    // The next line reads the first element, so the test must stop here if there is none.
    ASSERT_EQ(findings["Campus/Triangle"].size(), 1u);
    // rfind with position 0 matches only at the start, so the rest of the message may vary.
    EXPECT_EQ(findings["Campus/Triangle"][0].rfind("error: not compared: no simulated routing table", 0), 0u);
    // An equal case is in the report, but with no message.
    EXPECT_TRUE(findings["Campus/Areas"].empty());
}

TEST(CommandLineReportTest, TextShowsTwentyRouteLinesOfACaseUnlessVerbose) {
    TempFolder dir;
    writeCaseWithManyDifferences(dir, "G/many", 25); // 3 routes only simulated, 25 only live
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogue(dir.Path(), out, err), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("G/many: differs; 2 router(s) compared (R1 R2), 28 route(s) differ\n"),
              std::string::npos);
    // One line heads the case, 20 show routes, one says how many were left out, and the closing
    // part takes 2: 24 in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 20 + 1 + 2) << text;
    EXPECT_NE(text.find("    R1 172.16.16.0/24 only in the live table\n    ... and 8 more\n"),
              std::string::npos)
        << text;

    CommandLineRunOptions verbose;
    verbose.verbose = true;
    std::ostringstream all;
    EXPECT_EQ(runCatalogue(dir.Path(), all, err, verbose), 1);
    const std::string allText = all.str();
    // All 28 routes are shown and the line about the rest is gone, which gives 31 lines.
    EXPECT_EQ(std::count(allText.begin(), allText.end(), '\n'), 1 + 28 + 2) << allText;
    EXPECT_EQ(allText.find("more"), std::string::npos);

    CommandLineRunOptions quiet;
    quiet.quiet = true;
    // Both options are set to show that quiet wins: standard error must stay empty.
    quiet.progressLine = true;
    std::ostringstream closingOnly, noProgress;
    EXPECT_EQ(runCatalogue(dir.Path(), closingOnly, noProgress, quiet), 1);
    EXPECT_EQ(closingOnly.str(), "1 of 1 cases differ, 0 not compared\n");
    EXPECT_EQ(noProgress.str(), "");
}

TEST(CommandLineReportTest, ProgressLineShowsCasesRoutersAndTime) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/a");
    writeTwoRouterCase(dir, "G/b");
    CommandLineRunOptions options;
    // Set by hand because the report goes into a string here; the program itself sets it when
    // standard error is a terminal.
    options.progressLine = true;
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogue(dir.Path(), out, err, options), 0);
    // Position 0 makes this a test of the beginning: the first state must be shown before any
    // router is flooded.
    EXPECT_EQ(
        err.str().rfind("\rflooding: 0 of 2 cases done, 0 routers flooded, 0:00 elapsed (G/a)\x1b[K", 0), 0u)
        << err.str();
    EXPECT_TRUE(err.str().ends_with("\r\x1b[K")) << err.str(); // removed before the report
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
}

TEST(CommandLineReportTest, FolderWithoutCasesIsAnErrorAndNothingIsWritten) {
    // In the second entry, pictures/old lies as deep as a GROUP/CASE folder but holds only an
    // unrelated file. Depth alone must not make a folder a case.
    const std::vector<std::pair<const char*, std::vector<std::string>>> folders = {
        {"an empty folder", {}},
        {"unrelated files", {"notes.txt", "pictures/map.png", "pictures/old/map.png.bak"}},
    };
    for (const auto& [what, files] : folders) {
        SCOPED_TRACE(what);
        TempFolder dir;
        for (const std::string& f : files)
            dir.Write(f, "unrelated");
        std::ostringstream out, err;
        CommandLineRunOptions options;
        // The report would land in the same folder, so the count of files below also shows that no
        // empty report was left behind.
        options.outputFile = dir.File("report.txt");
        EXPECT_EQ(runCatalogue(dir.Path(), out, err, options), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "diffhound: the catalogue folder " + dir.Path() +
                                 " holds no case (a case is a folder GROUP/CASE in it)\n");
        // Only regular files are counted, at every depth, and only those the test wrote itself may
        // be there. A summary or a simulated table would raise the number.
        size_t entries = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(dir.Path()); it != decltype(it)(); ++it)
            entries += it->is_regular_file();
        EXPECT_EQ(entries, files.size());
    }
}

// Runs one catalogue whole and then in three parts, and expects the merged parts to equal the
// whole. Afterwards it offers sets of files that must be refused.
TEST(CommandLineReportTest, ThreeShardsMergedAreTheWholeRun) {
    TempFolder dir;
    const std::string catalogue = copySampleCatalogue(dir, "cat");
    // A case that is not compared has to survive the merge too, so the catalogue gets one besides
    // its equal and differing cases.
    std::filesystem::remove_all(catalogue + "/Campus/Triangle/RoutingTable");
    std::ostringstream out, err;
    CommandLineRunOptions options;
    options.format = Format::Json;
    options.outputFile = dir.File("whole.json");
    EXPECT_EQ(runCatalogue(catalogue, out, err, options), 1);
    std::vector<std::string> shards;
    size_t casesInShards = 0;
    for (int k = 1; k <= 3; ++k) {
        options.shardIndex = k;
        options.shardCount = 3;
        options.outputFile = dir.File("shard" + std::to_string(k) + ".json");
        // The status is not checked because it depends on which cases fall to the shard.
        runCatalogue(catalogue, out, err, options);
        shards.push_back(options.outputFile);
        const QJsonArray cases = readJson(options.outputFile)["cases"].toArray();
        casesInShards += cases.size();
        // Shard K holds the positions K, K+3 and so on: 1, 4, 7, then 2, 5, 8, then 3, 6. For the
        // third shard both remainders are 0.
        for (const QJsonValue& c : cases)
            EXPECT_EQ(c["position"].toInt() % 3, k % 3);
    }
    // The last shard's catalogue summary holds its own cases only: Ring6 and Square-ECMP (positions 3, 6).
    const std::string summary = dir.Read("cat/SummaryResult.txt");
    EXPECT_NE(summary.find("****** Ring6 ******"), std::string::npos) << summary;
    EXPECT_NE(summary.find("****** Square-ECMP ******"), std::string::npos);
    // Branches and Triangle also fail in the whole run, but they belong to other shards, and each
    // run writes this file anew.
    EXPECT_EQ(summary.find("Branches"), std::string::npos);
    EXPECT_EQ(summary.find("Triangle"), std::string::npos);
    // Together with the check of the positions this means that the shards cover the 8 cases: 3, 3
    // and 2.
    EXPECT_EQ(casesInShards, 8u);

    std::ostringstream mergedOut, mergeErr;
    // The shards are given as 3, 1, 2 on purpose. The cases must still come out in the order of
    // the catalogue, because arrays are compared in order when the merged results are held against
    // the whole run.
    EXPECT_EQ(MergeResults(dir.File("merged.json"), {shards[2], shards[0], shards[1]}, mergedOut, mergeErr),
              1);
    EXPECT_EQ(mergedOut.str(), "3 of 8 cases differ, 1 not compared\n");
    EXPECT_EQ(mergeErr.str(), "");
    EXPECT_EQ(readJson(dir.File("merged.json")), readJson(dir.File("whole.json")));

    // The three sets are a missing shard, a shard given twice and the results of a whole run among
    // shards. The message must name the problem, and for a doubled shard also its number.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{shards[0], shards[1]}, "the shards given are not all of the 3 shards of the run"},
        {{shards[0], shards[1], shards[1]}, "shard 2/3 is given twice"},
        {{shards[0], dir.File("whole.json")}, "is not of the same run as shard 1/3"},
    };
    for (const auto& [files, problem] : refused) {
        std::ostringstream none, why;
        // Refusal gives the status of a usage error and leaves no output file, so that a later
        // step cannot take a partial merge for a result.
        EXPECT_EQ(MergeResults(dir.File("refused.json"), files, none, why), 2);
        EXPECT_NE(why.str().find(problem), std::string::npos) << why.str();
        EXPECT_FALSE(std::filesystem::exists(dir.File("refused.json")));
    }
    // The text breaks off after the first field, as a file does whose writing was cut short. It
    // starts with the right format name, yet must be refused as unreadable.
    dir.Write("broken.json", "{\"format\": \"diffhound-results\", ");
    std::ostringstream none, why;
    EXPECT_EQ(MergeResults(dir.File("refused.json"), {dir.File("broken.json")}, none, why), 2);
    EXPECT_NE(why.str().find("broken.json is no JSON document"), std::string::npos) << why.str();
}
