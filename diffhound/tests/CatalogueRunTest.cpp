/*
 * Drives whole catalogues through FloodCatalogue and then CompareCatalogue and checks the order of
 * the steps, the files left behind and the returned number of failing cases. The order of the two
 * calls matters, because flooding writes the simulated tables that the comparison reads.
 * Subclasses override single virtual steps to record them or make them fail, and leave the real
 * work to CatalogueRun. The cases are small folders written into a temporary directory, often by
 * writeTwoRouterCase, whose live tables match what its configurations simulate.
 */
#include "CatalogueRun.h"
#include "basalt/GetCurrBaselineInfo.h"
#include "support/CaseFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Records the order in which cases are loaded for flooding and compared.
class RecordingRun : public CatalogueRun {
public:
    GlobalNetworkInfo* LoadCaseNetwork(const std::string& casePath) override {
        // Drops the catalogue's path and the slash after it, which leaves "G1/a". This needs a
        // catalogueDir without a slash at its end.
        steps.push_back("flood " + casePath.substr(catalogueDir.size() + 1));
        return CatalogueRun::LoadCaseNetwork(casePath);
    }
    void CompareCase(const std::string& casePath) override {
        steps.push_back("compare " + casePath.substr(catalogueDir.size() + 1));
        CatalogueRun::CompareCase(casePath);
    }
    std::vector<std::string> steps;
};

const std::string kEqualSection =
    "    *** Simulation's RoutingTable is completely equal to Live RoutingTable! ***\n";

// The summary of an unchanged case from writeTwoRouterCase: one section for each of its two
// routers, both equal.
std::string equalCaseSummary() {
    return "router R1 compare result as follows: \n\n" + kEqualSection + "\n" +
           "router R2 compare result as follows: \n\n" + kEqualSection + "\n";
}

} // namespace

// The cases are written out of order on purpose. The expected listing ignores upper and lower
// case, so B stands between a and c; plain byte order would put it first.
TEST(CatalogueRunTest, FloodsEveryCaseInListingOrderBeforeComparingAny) {
    TempFolder dir;
    for (const char* c : {"G1/c", "G1/a", "G1/B", "g2/z", "g2/y", "g2/x"})
        writeTwoRouterCase(dir, c);
    RecordingRun run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    // The return value is the number of failing cases, so 0 means that all six are equal.
    EXPECT_EQ(run.CompareCatalogue(), 0);
    EXPECT_EQ(run.steps,
              (std::vector<std::string>{"flood G1/a", "flood G1/B", "flood G1/c", "flood g2/x", "flood g2/y",
                                        "flood g2/z", "compare G1/a", "compare G1/B", "compare G1/c",
                                        "compare g2/x", "compare g2/y", "compare g2/z"}));
    EXPECT_EQ(dir.Read("G1/B/BSummary.txt"), equalCaseSummary());
    EXPECT_TRUE(std::filesystem::exists(dir.File("SummaryResult.txt")));
}

TEST(CatalogueRunTest, CaseWithoutConfigurationsIsNotFloodedButSummarised) {
    TempFolder dir;
    dir.Write("G/live-only/RoutingTable/R1",
              tableFile({row("Connected", "10.0.0.0", "255.255.255.0", 0, 0, "e0")}));
    CatalogueRun run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    run.CompareCatalogue();
    // Without configurations there is nothing to flood, so not even the folder for simulated
    // tables may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.File("G/live-only/SimulationRoutingTable")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("G/live-only/live-onlySummary.txt")));
    EXPECT_EQ(dir.Read("G/live-only/live-onlySummary.txt"), "");
}

// A case whose graph cannot be built must not leave its model behind for the next case.
TEST(CatalogueRunTest, CaseWhoseGraphCannotBeBuiltDoesNotLeakIntoTheNext) {
    // Fails for the first graph asked for and builds the later ones as usual. Since cases are
    // flooded in listing order, the failure hits G/a and spares G/b.
    struct FailingFirstGraph : CatalogueRun {
        Floodmap* BuildFloodGraph() override {
            return graphs++ == 0 ? nullptr : CatalogueRun::BuildFloodGraph();
        }
        int graphs = 0;
    };
    TempFolder dir;
    writeTwoRouterCase(dir, "G/a");
    // With the name R9 in a's model, a leftover of it would change the router sections of b's
    // summary and so show up below.
    dir.Write("G/a/ConfigFile/r2.cfg", "hostname R9\n"); // a's model must not stand in for b's
    writeTwoRouterCase(dir, "G/b");
    FailingFirstGraph run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    EXPECT_EQ(run.networkInfo, nullptr);
    EXPECT_EQ(run.floodGraph, nullptr);
    // The network is also reachable through this global record, so clearing the run's own pointers
    // alone would not be enough.
    EXPECT_EQ(GetCurrBaselineInfo()->pNetworkInfo, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.File("G/a/SimulationRoutingTable")));
    EXPECT_EQ(run.CompareCatalogue(), 1); // a, which has nothing to compare
    EXPECT_EQ(dir.Read("G/b/bSummary.txt"), equalCaseSummary());
}

// Configurations that hold nothing readable give a network without routers: its flood clears the old
// simulated tables, so no table of an earlier run is compared as if it were new.
TEST(CatalogueRunTest, CaseWithoutReadableConfigurationsClearsItsOldTables) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/k");
    // The planted table is a copy of the live one, so if the flood left it there, the comparison
    // would find R1 equal and hide that nothing was simulated.
    dir.Write("G/k/SimulationRoutingTable/R1$", dir.Read("G/k/RoutingTable/R1$live.txt"));
    for (const char* name : {"r1.cfg", "r2.cfg"})
        dir.Write(std::string("G/k/ConfigFile/") + name, "nothing a router would say\n");
    CatalogueRun run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    EXPECT_EQ(run.networkInfo, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.File("G/k/SimulationRoutingTable/R1$")));
    // The case counts as failing although its summary is empty: a case that was not compared is
    // not taken for an equal one.
    EXPECT_EQ(run.CompareCatalogue(), 1);
    EXPECT_EQ(dir.Read("G/k/kSummary.txt"), "");
    EXPECT_EQ(run.caseOutcomes.at(0).verdict(), CaseOutcome::Verdict::NotCompared);
}

// One CatalogueRun object serves both runs, so this also shows that nothing kept from the first
// one disturbs the second.
TEST(CatalogueRunTest, SecondRunFloodsAgainAndRewritesTheReports) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/k");
    CatalogueRun run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    EXPECT_EQ(run.CompareCatalogue(), 0);
    const std::string firstSummary = dir.Read("SummaryResult.txt");

    // The live R2 lost a route, and an old simulated table lies about.
    dir.Write("G/k/RoutingTable/R2$live.txt",
              tableFile({row("Connected", "2.2.2.2", "255.255.255.255", 0, 0, "Lo0"),
                         row("Connected", "10.0.12.0", "255.255.255.0", 0, 0, "Gi0/0")}));
    // The flood must replace this text with a real table; otherwise R2 could not show its single
    // missing route below.
    dir.Write("G/k/SimulationRoutingTable/R2$", "stale");
    run.FloodCatalogue();
    EXPECT_EQ(run.CompareCatalogue(), 1);
    EXPECT_EQ(dir.Read("G/k/kSummary.txt"),
              "router R1 compare result as follows: \n\n" + kEqualSection + "\n" +
                  "router R2 compare result as follows: \n\n"
                  "\n    *** Fail to compare! Only exist in SimulationRoutingTable as follows: ***\n"
                  "        OSPF 1.1.1.1/32 [110/2] 10.0.12.1 Gi0/0 \n\n");
    EXPECT_NE(dir.Read("SummaryResult.txt"), firstSummary);
    EXPECT_EQ(dir.Read("SummaryResult.txt"),
              "---The  \"G\"  Catalogue total has compare fail files as follows:---\n"
              "****** k ******\n"
              "--------The  \"G\"  Catalogue total has 1 compare fail files!--------\n\n\n"
              "########## The " +
                  dir.Path() + " Catalogue total has 1 compare fail files! ##########\n");
}

// A folder unpacked from an archive made on Windows can hold a backslash in its name: it is part of the name.
TEST(CatalogueRunTest, BackslashIsPartOfACaseName) {
    // The C++ literal "old\\k" stands for the name old\k. Treating the backslash as a separator
    // would look for a folder k inside old and name the summary wrongly.
    TempFolder dir;
    writeTwoRouterCase(dir, "G/old\\k");
    // An empty live table makes the case fail, so that its name has to appear in the catalogue
    // summary.
    dir.Write("G/old\\k/RoutingTable/R2$live.txt", tableFile({}));
    CatalogueRun run;
    run.catalogueDir = dir.Path();
    run.FloodCatalogue();
    EXPECT_EQ(run.CompareCatalogue(), 1);
    EXPECT_NE(dir.Read("G/old\\k/old\\kSummary.txt").find("Fail to compare"), std::string::npos);
    EXPECT_NE(dir.Read("SummaryResult.txt").find("****** old\\k ******"), std::string::npos);
}
