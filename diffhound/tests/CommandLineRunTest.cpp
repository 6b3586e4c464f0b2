#include "CommandLineRun.h"
#include "support/CaseFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

TEST(CommandLineRunTest, PrintsTheSummaryAndExitsByTheFailingCount) {
    TempFolder dir;
    writeTwoRouterCase(dir, "G/k");
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogueFromCommandLine(dir.path(), out, err), 0);
    EXPECT_EQ(out.str(), dir.read("SummaryResult.txt"));
    EXPECT_NE(out.str().find("total has 0 compare fail files! ###"), std::string::npos);

    dir.write("G/k/RoutingTable/R1$live.txt", tableFile({}));
    std::ostringstream out2;
    EXPECT_EQ(runCatalogueFromCommandLine(dir.path(), out2, err), 1);
    EXPECT_NE(out2.str().find("****** k ******"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST(CommandLineRunTest, MissingCatalogueIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogueFromCommandLine("/nonexistent/catalogue", out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "diffhound: /nonexistent/catalogue is not a folder\n");
}

TEST(CommandLineRunTest, SampleCatalogueFailsExactlyItsThreeDifferingCases) {
    TempFolder dir;
    const std::string catalogue = dir.path() + "/Simulation Test";
    std::filesystem::copy(SUITE_SOURCE_DIR "/samples/catalogue", catalogue,
                          std::filesystem::copy_options::recursive);
    std::ostringstream out, err;
    EXPECT_EQ(runCatalogueFromCommandLine(catalogue, out, err), 1);
    EXPECT_EQ(out.str(), "---The  \"Backbone\"  Catalogue total has compare fail files as follows:---\n"
                         "****** Ring6 ******\n"
                         "--------The  \"Backbone\"  Catalogue total has 1 compare fail files!--------\n\n\n"
                         "---The  \"Campus\"  Catalogue total has compare fail files as follows:---\n"
                         "****** Branches ******\n"
                         "****** Square-ECMP ******\n"
                         "--------The  \"Campus\"  Catalogue total has 2 compare fail files!--------\n\n\n"
                         "########## The " +
                             catalogue + " Catalogue total has 3 compare fail files! ##########\n");
    const std::string squares = dir.read("Simulation Test/Campus/Square-ECMP/Square-ECMPSummary.txt");
    EXPECT_NE(squares.find("Because of LoadBalance, only exist in SimulationRoutingTable"),
              std::string::npos);
    EXPECT_NE(squares.find("Because of LoadBalance, only exist in LiveRoutingTable"), std::string::npos);
}
