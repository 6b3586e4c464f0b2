#include "CatalogueRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

int writeSummary(const TempFolder& dir) {
    CatalogueRun run;
    run.catalogueDir = dir.path();
    return run.WriteCatalogueSummary();
}

} // namespace

TEST(CatalogueSummaryTest, CountsFailingCasesOfEveryGroup) {
    TempFolder dir;
    dir.write("Alpha/k1/k1Summary.txt",
              "router R1 compare result as follows: \n\n    *** Fail to compare! Only...\n");
    dir.write("Alpha/k2/k2Summary.txt", "router R1 compare result as follows: \n\n\n");
    dir.write("Alpha/k3/k3Summary.txt", std::string(300, 'x') + "\n...Fail to compare...\n");
    dir.makeFolder("Alpha/k4"); // no summary: skipped
    dir.write("beta/k1/k1Summary.txt", "all equal\n");
    dir.write("notes.txt", "a file beside the groups");
    EXPECT_EQ(writeSummary(dir), 2);
    EXPECT_EQ(dir.read("SummaryResult.txt"),
              "---The  \"Alpha\"  Catalogue total has compare fail files as follows:---\n"
              "****** k1 ******\n"
              "****** k3 ******\n"
              "--------The  \"Alpha\"  Catalogue total has 2 compare fail files!--------\n\n\n"
              "--------The  \"beta\"  Catalogue total has 0 compare fail files!--------\n\n\n"
              "########## The " +
                  dir.path() + " Catalogue total has 2 compare fail files! ##########\n");
}

TEST(CatalogueSummaryTest, CatalogueWithoutGroupsHoldsOnlyTheLastLine) {
    TempFolder dir;
    dir.write("SummaryResult.txt", "an old summary that must go\n");
    EXPECT_EQ(writeSummary(dir), 0);
    EXPECT_EQ(dir.read("SummaryResult.txt"),
              "########## The " + dir.path() + " Catalogue total has 0 compare fail files! ##########\n");
}

TEST(CatalogueSummaryTest, UnwritableSummaryWritesNothing) {
    CatalogueRun run;
    run.catalogueDir = "/nonexistent/catalogue";
    EXPECT_EQ(run.WriteCatalogueSummary(), -1);
    const bool inRootBefore = std::filesystem::exists("/SummaryResult.txt");
    run.catalogueDir.clear(); // an emptied combo box
    EXPECT_EQ(run.WriteCatalogueSummary(), -1);
    EXPECT_EQ(std::filesystem::exists("/SummaryResult.txt"), inRootBefore);
}
