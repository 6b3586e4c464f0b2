/*
 * Runs the command-line comparison in-process on case folders written to disk, and checks what a
 * caller sees: the returned code, the text on the two streams and the summary files left in the
 * catalogue. Each test has its own folder, points runCatalogue at a path and compares the results
 * afterwards, since the summary files are read back once the run has returned. The expected code
 * is 0 when the cases compare equal, 1 when a case differs or could not be compared, and 2 when
 * the catalogue folder does not exist.
 */
#include "CommandLineRun.h"
#include "support/CaseFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The size test must come first: for a text shorter than the ending the subtraction would wrap
    // round, and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int runCatalogue(const std::string& folder, std::ostream& out, std::ostream& err,
                 CommandLineRunOptions options = {}) {
    // The options are a by-value copy, so the folder replaces whatever catalogueDir the caller had
    // set without changing the caller's object.
    options.catalogueDir = folder;
    return runCatalogueFromCommandLine(options, out, err);
}

} // namespace

TEST(CommandLineRunTest, ReportsEachCaseAndExitsByTheOutcome) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/k");
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogue(dir.Path(), out, err), 0);
    EXPECT_EQ(out.str(), "G/k: equal; 2 router(s) compared (R1 R2)\n"
                         "catalogue summary: " +
                             dir.Path() + "/SummaryResult.txt\n0 of 1 cases differ, 0 not compared\n");
    EXPECT_NE(dir.Read("SummaryResult.txt").find("total has 0 compare fail files! ###"), std::string::npos);

    dir.Write("G/k/RoutingTable/R1$live.txt",
              tableFile({row("Connected", "1.1.1.1", "255.255.255.255", 0, 0, "Lo0")}));
    // A fresh stream is needed because the first one still holds the equal run's text. The error
    // stream is shared, so the check at the end covers both runs.
    std::ostringstream out2;
    EXPECT_EQ(runCatalogue(dir.Path(), out2, err), 1);
    EXPECT_NE(out2.str().find("G/k: differs; 2 router(s) compared (R1 R2), 2 route(s) differ\n"
                              "    R1 2.2.2.2/32 only in the simulated table\n"
                              "    R1 10.0.12.0/24 only in the simulated table\n"),
              std::string::npos)
        << out2.str();
    // The leading newline ties the count to the start of its line; without it a total such as "21
    // of 1 cases differ" would also match.
    EXPECT_TRUE(endsWith(out2.str(), "\n1 of 1 cases differ, 0 not compared\n")) << out2.str();
    EXPECT_NE(dir.Read("SummaryResult.txt").find("****** k ******"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST(CommandLineRunTest, CasesWithUnreadableInputsAreNotCompared) {
    TempFolder dir;
    // Configurations that describe no router: the flood leaves no simulated table to compare.
    writeTwoRouterCase(dir, "G/configs");
    dir.Write("G/configs/ConfigFile/r1.cfg", "\x01\x02 no configuration\n");
    dir.Write("G/configs/ConfigFile/r2.cfg", "");
    // A live table that is no routing table, beside one that compares equal.
    writeTwoRouterCase(dir, "G/live");
    // Only R1's table is spoiled. R2 is still compared and equal, yet one unreadable table is
    // enough to make the whole case count as not compared.
    dir.Write("G/live/RoutingTable/R1$live.txt", "this is no routing table\n");
    // No live tables at all.
    writeTwoRouterCase(dir, "G/none");
    std::filesystem::remove_all(dir.File("G/none/RoutingTable"));

    std::ostringstream out, err;
    // The code is 1 although no case differs: a case that could not be compared is not a success
    // either.
    EXPECT_EQ(runCatalogue(dir.Path(), out, err), 1);
    const std::string lines[] = {
        "G/configs: not compared: no simulated routing table has a live partner",
        "G/live: not compared: cannot read RoutingTable/R1$live.txt; 1 router(s) compared (R2)\n",
        "G/none: not compared: no simulated routing table has a live partner",
    };
    // Each entry is searched for as a substring. The one for live ends in a newline and so fixes
    // the end of its line, while the other two leave open what follows the reason.
    for (const std::string& line : lines)
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\nin\n" << out.str();
    EXPECT_TRUE(endsWith(out.str(), "\n0 of 3 cases differ, 3 not compared\n")) << out.str();
    // The summary files stay as the dialog writes them.
    EXPECT_NE(dir.Read("G/live/liveSummary.txt").find("router R1 compare result as follows: "),
              std::string::npos);
    // With no live table there is no router pair, so the case's own summary holds no section at
    // all.
    EXPECT_EQ(dir.Read("G/none/noneSummary.txt"), "");
    // live's summary has failing sections, so it is listed with the failing cases; the others under their
    // own heading, and all three count as failing.
    EXPECT_EQ(
        dir.Read("SummaryResult.txt"),
        "---The  \"G\"  Catalogue total has compare fail files as follows:---\n"
        "****** live ******\n"
        "---The \"G\" Catalogue total has cases not compared as follows:---\n"
        "****** configs ****** no simulated routing table has a live partner (are the configurations and "
        "the live tables there and readable?)\n"
        "****** none ****** no simulated routing table has a live partner (are the configurations and the "
        "live tables there and readable?)\n"
        "--------The  \"G\"  Catalogue total has 3 compare fail files!--------\n\n\n"
        "########## The " +
            dir.Path() + " Catalogue total has 3 compare fail files! ##########\n");
}

TEST(CommandLineRunTest, MissingCatalogueIsAnError) {
    std::ostringstream out, err;
    // Code 2 keeps a run that could not start apart from the 1 of a run that found differences,
    // and the message goes to the error stream alone.
    EXPECT_EQ(runCatalogue("/nonexistent/catalogue", out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "diffhound: the catalogue folder /nonexistent/catalogue does not exist\n");
}

TEST(CommandLineRunTest, SampleCatalogueFailsExactlyItsThreeDifferingCases) {
    TempFolder dir;
    // The run writes its summary files into the catalogue it is given, so it works on the copy
    // inside the temporary folder.
    const std::string catalogue = copySampleCatalogue(dir, "Simulation Test");
    std::ostringstream out, err;
    // The code stays 1 for three differing cases; it is not a count.
    EXPECT_EQ(runCatalogue(catalogue, out, err), 1);
    EXPECT_TRUE(endsWith(out.str(), "\n3 of 8 cases differ, 0 not compared\n")) << out.str();
    // The searched text spans two lines, so the route detail must directly follow its case's line.
    // Only the first of the two differing routes is fixed here.
    EXPECT_NE(out.str().find("Backbone/Ring6: differs; 6 router(s) compared (P1 P2 P3 P4 P5 P6), 2 route(s) "
                             "differ\n    P2 10.4.34.0/24 differs\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Campus/Triangle: equal; 3 router(s) compared (R1 R2 R3)\n"), std::string::npos);
    EXPECT_NE(out.str().find("Campus/StubAreas: equal; 7 router(s) compared"), std::string::npos);
    // The whole file is compared, so the order of groups and cases matters as well as the wording.
    // The subtotals 1 for Backbone and 2 for Campus add up to the 3 in the last line, and equal
    // cases are not listed.
    EXPECT_EQ(dir.Read("Simulation Test/SummaryResult.txt"),
              "---The  \"Backbone\"  Catalogue total has compare fail files as follows:---\n"
              "****** Ring6 ******\n"
              "--------The  \"Backbone\"  Catalogue total has 1 compare fail files!--------\n\n\n"
              "---The  \"Campus\"  Catalogue total has compare fail files as follows:---\n"
              "****** Branches ******\n"
              "****** Square-ECMP ******\n"
              "--------The  \"Campus\"  Catalogue total has 2 compare fail files!--------\n\n\n"
              "########## The " +
                  catalogue + " Catalogue total has 3 compare fail files! ##########\n");
    const std::string squares = dir.Read("Simulation Test/Campus/Square-ECMP/Square-ECMPSummary.txt");
    // Both directions are looked for: a load-balanced route found only in the simulated table, and
    // one found only in the live table.
    EXPECT_NE(squares.find("Because of LoadBalance, only exist in SimulationRoutingTable"),
              std::string::npos);
    EXPECT_NE(squares.find("Because of LoadBalance, only exist in LiveRoutingTable"), std::string::npos);
}
