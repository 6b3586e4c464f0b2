/*
 * Writes pairs of simulated and live routing tables into temporary case folders, lets
 * CatalogueRun::CompareCase compare them, and checks the summary file byte by byte. The constants
 * at the top are building blocks: table rows that go into the input files, and the headings and
 * entry lines expected back. A table of cases combines them for the regular sections, and separate
 * tests cover missing tables, a missing case folder and unreadable input.
 */
#include "CatalogueRun.h"
#include "support/CaseFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <map>

namespace {

const std::string kMask24 = "255.255.255.0";
const std::string kC10 = row("Connected", "10.0.0.0", kMask24, 0, 0, "Gi0/0");
const std::string kO1 = row("OSPF", "10.0.1.0", kMask24, 110, 2, "Gi0/0", "10.0.0.2");
const std::string kO1Metric5 = row("OSPF", "10.0.1.0", kMask24, 110, 5, "Gi0/0", "10.0.0.2");
// Differs from kO1 only in how the interface is spelled. The case that pairs the two expects
// neither the equality line nor a reported difference.
const std::string kO1Long = row("OSPF", "10.0.1.0", kMask24, 110, 2, "GigabitEthernet0/0", "10.0.0.2");
const std::string kO1Via3 = row("OSPF", "10.0.1.0", kMask24, 110, 2, "Gi0/1", "10.0.0.3");
const std::string kO1Tunnel = row("OSPF", "10.0.1.0", kMask24, 110, 2, "Tunnel0", "172.16.0.9");
const std::string kC2 = row("Connected", "10.0.2.0", kMask24, 0, 0, "Gi0/2");
const std::string kS2 = row("Static", "10.0.2.0", kMask24, 1, 0, "Gi0/0", "10.0.0.2");
const std::string kS2Via3 = row("Static", "10.0.2.0", kMask24, 1, 0, "Gi0/1", "10.0.0.3");
const std::string kS3 = row("Static", "10.0.3.0", kMask24, 1, 0, "Gi0/0", "10.0.0.2");

const std::string kRouterR1 = "router R1 compare result as follows: \n\n";
const std::string kEqual =
    "    *** Simulation's RoutingTable is completely equal to Live RoutingTable! ***\n";
const std::string kOnlySim =
    "\n    *** Fail to compare! Only exist in SimulationRoutingTable as follows: ***\n";
const std::string kOnlyLive = "\n    *** Fail to compare! Only exist in LiveRoutingTable as follows: ***\n";
const std::string kDiffer =
    "    *** Fail to compare! Both RT exist these Entries, but the different as follows: ***\n";
const std::string kBalanceSim = "\n        ** Fail to compare! Because of LoadBalance, only exist in "
                                "SimulationRoutingTable as follows: **\n";
const std::string kBalanceLive =
    "\n        ** Fail to compare! Because of LoadBalance, only exist in LiveRoutingTable as follows: **\n";

// A connected route has no next hop and its line ends right after the interface. The other entry
// lines carry a space before the line break, which the exact comparison needs.
const std::string kLineC2 = "        Connected 10.0.2.0/24 [0/0] is directly connected Gi0/2\n";
const std::string kLineO1 = "        OSPF 10.0.1.0/24 [110/2] 10.0.0.2 Gi0/0 \n";
const std::string kLineO1Metric5 = "        OSPF 10.0.1.0/24 [110/5] 10.0.0.2 Gi0/0 \n";
const std::string kLineO1Via3 = "        OSPF 10.0.1.0/24 [110/2] 10.0.0.3 Gi0/1 \n";
const std::string kLineO1Tunnel = "        OSPF 10.0.1.0/24 [110/2] 172.16.0.9 Tunnel0 \n";
const std::string kLineS2 = "        Static 10.0.2.0/24 [1/0] 10.0.0.2 Gi0/0 \n";
const std::string kLineS3 = "        Static 10.0.3.0/24 [1/0] 10.0.0.2 Gi0/0 \n";

// One row of the table below: the files to write and the summary they must produce.
struct ReportCase {
    const char* name;
    // The folder's name is input too: it prefixes the summary's file name, and a name with "MPLS
    // Cloud" in it changes how next hops are treated.
    std::string caseFolder;
    // File name to file text, for each of the two table folders. The part of the name before $ is
    // the router key that pairs the files.
    std::map<std::string, std::string> sim, live;
    std::string expected;
};

// Each router section ends with an empty line, hence the closing "\n" in each expected text. In
// the first case both simulated R1 files pair with the one live R1, while R2 and R3 have no
// partner and get no section. In the load balance case kO1 and kS2Via3 match on both sides, which
// leaves kO1Via3 to the simulation and kS2 to the live table. The last two cases use the same
// tables and differ only in the folder's name.
const ReportCase kCases[] = {
    {"only pairs with equal router keys, with or without $",
     "K",
     {{"R1$a.txt", tableFile({kC10})}, {"R1$b.txt", tableFile({kC10})}, {"R2$sim.txt", tableFile({kC10})}},
     {{"R1", tableFile({kC10})}, {"R3$live.txt", tableFile({kC10})}},
     kRouterR1 + kEqual + "\n" + kRouterR1 + kEqual + "\n"},
    {"no records at all", "K", {{"R1$", tableFile({})}}, {{"R1$", tableFile({})}}, kRouterR1 + "\n"},
    {"one heading per kind however interleaved",
     "K",
     {{"R1$", tableFile({kC10, kO1, kS3})}},
     {{"R1$", tableFile({kC10, kC2})}},
     kRouterR1 + kOnlySim + kLineO1 + kOnlyLive + kLineC2 + kLineS3 + "\n"},
    {"difference inside the equal-logic mask",
     "K",
     {{"R1$", tableFile({kO1})}},
     {{"R1$", tableFile({kO1Long})}},
     kRouterR1 + "\n"},
    {"differing pairs",
     "K",
     {{"R1$", tableFile({kO1, kS2})}},
     {{"R1$", tableFile({kO1Metric5, kS2Via3})}},
     kRouterR1 + kDiffer + "\n        SimulationRoutingTable is:" + kLineO1 +
         "        LiveRoutingTable       is:" + kLineO1Metric5 +
         "\n        SimulationRoutingTable is:" + kLineS2 +
         "        LiveRoutingTable       is:        Static 10.0.2.0/24 [1/0] 10.0.0.3 Gi0/1 \n" + "\n"},
    {"load balance on either side",
     "K",
     {{"R1$", tableFile({kO1, kO1Via3, kS2Via3})}},
     {{"R1$", tableFile({kO1, kS2, kS2Via3})}},
     kRouterR1 + kBalanceSim + "              SimulationRoutingTable is:" + kLineO1Via3 + kBalanceLive +
         "              LiveRoutingTable is:" + kLineS2 + "\n"},
    {"next hops differ outside an MPLS cloud",
     "PE edge",
     {{"R1$", tableFile({kO1})}},
     {{"R1$", tableFile({kO1Tunnel})}},
     kRouterR1 + kDiffer + "\n        SimulationRoutingTable is:" + kLineO1 +
         "        LiveRoutingTable       is:" + kLineO1Tunnel + "\n"},
    {"an MPLS cloud's next hops are not compared",
     "MPLS Cloud edge",
     {{"R1$", tableFile({kO1})}},
     {{"R1$", tableFile({kO1Tunnel})}},
     kRouterR1 + kEqual + "\n"},
};

} // namespace

TEST(CaseReportTest, WritesEachSectionAsSpecifiedForTheCase) {
    for (const ReportCase& c : kCases) {
        // A fresh folder for each case keeps the tables of one from pairing with those of another.
        TempFolder dir;
        const std::string casePath = dir.File("G/" + c.caseFolder);
        std::filesystem::create_directories(casePath);
        for (const auto& [name, text] : c.sim)
            dir.Write("G/" + c.caseFolder + "/SimulationRoutingTable/" + name, text);
        for (const auto& [name, text] : c.live)
            dir.Write("G/" + c.caseFolder + "/RoutingTable/" + name, text);
        CatalogueRun run;
        run.CompareCase(casePath);
        // The name tells which row of the table failed, since the loop goes on after a mismatch.
        EXPECT_EQ(dir.Read("G/" + c.caseFolder + "/" + c.caseFolder + "Summary.txt"), c.expected) << c.name;
    }
}

// The old summary holds the phrase by which failing cases are counted, so leaving it in place
// would report a failure that this run did not find.
TEST(CaseReportTest, CaseWithoutTablesGetsAnEmptySummaryThatIsReplacedEachRun) {
    TempFolder dir;
    const std::string casePath = dir.File("G/K");
    std::filesystem::create_directories(casePath);
    dir.Write("G/K/KSummary.txt", "old text with Fail to compare\n");
    CatalogueRun run;
    run.CompareCase(casePath);
    EXPECT_EQ(dir.Read("G/K/KSummary.txt"), "");
    run.CompareCase(dir.File("G/NoSuchCase")); // cannot be created: nothing happens
    EXPECT_FALSE(std::filesystem::exists(dir.File("G/NoSuchCase")));
}

// The simulated table has one good row before the garbage, and that row must still be compared.
// The live table yields no row at all, so the good one is reported as existing only in the
// simulation.
TEST(CaseReportTest, UnreadableTableIsComparedAsWhatWasRead) {
    TempFolder dir;
    const std::string casePath = dir.File("G/K");
    std::filesystem::create_directories(casePath);
    dir.Write("G/K/SimulationRoutingTable/R1$", tableFile({kO1, "garbage\tline\r\n"}));
    // The length is given because the text starts with a null byte, at which the constructor for
    // plain C strings would stop: 3 control bytes and 6 letters make 9.
    dir.Write("G/K/RoutingTable/R1", std::string("\0\1\2binary", 9));
    CatalogueRun run;
    run.CompareCase(casePath);
    EXPECT_EQ(dir.Read("G/K/KSummary.txt"), kRouterR1 + kOnlySim + kLineO1 + "\n");
}
