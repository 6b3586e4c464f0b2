/*
 * Checks WriteCatalogueSummary alone: the case summaries are written by hand, and nothing is
 * flooded or compared. The method looks for the failure phrase in each case's summary, lists the
 * failing cases by group in SummaryResult.txt and returns their number, or -1 when the file cannot
 * be written.
 */
#include "CatalogueRun.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::TempFolder;

namespace {

int writeSummary(const TempFolder& dir) {
    CatalogueRun run;
    run.catalogueDir = dir.Path();
    return run.WriteCatalogueSummary();
}

} // namespace

// k1 and k3 hold the phrase and k2 does not, which gives 2. In k3 it follows a line of 300
// characters, so a long line must not end the search. The group beta has no failing case and gets
// its total without a list heading.
TEST(CatalogueSummaryTest, CountsFailingCasesOfEveryGroup) {
    TempFolder dir;
    dir.Write("Alpha/k1/k1Summary.txt",
              "router R1 compare result as follows: \n\n    *** Fail to compare! Only...\n");
    dir.Write("Alpha/k2/k2Summary.txt", "router R1 compare result as follows: \n\n\n");
    dir.Write("Alpha/k3/k3Summary.txt", std::string(300, 'x') + "\n...Fail to compare...\n");
    dir.Folder("Alpha/k4"); // no summary: skipped
    dir.Write("beta/k1/k1Summary.txt", "all equal\n");
    dir.Write("notes.txt", "a file beside the groups");
    EXPECT_EQ(writeSummary(dir), 2);
    EXPECT_EQ(dir.Read("SummaryResult.txt"),
              "---The  \"Alpha\"  Catalogue total has compare fail files as follows:---\n"
              "****** k1 ******\n"
              "****** k3 ******\n"
              "--------The  \"Alpha\"  Catalogue total has 2 compare fail files!--------\n\n\n"
              "--------The  \"beta\"  Catalogue total has 0 compare fail files!--------\n\n\n"
              "########## The " +
                  dir.Path() + " Catalogue total has 2 compare fail files! ##########\n");
}

TEST(CatalogueSummaryTest, CatalogueWithoutGroupsHoldsOnlyTheLastLine) {
    TempFolder dir;
    dir.Write("SummaryResult.txt", "an old summary that must go\n");
    EXPECT_EQ(writeSummary(dir), 0);
    EXPECT_EQ(dir.Read("SummaryResult.txt"),
              "########## The " + dir.Path() + " Catalogue total has 0 compare fail files! ##########\n");
}

TEST(CatalogueSummaryTest, UnwritableSummaryWritesNothing) {
    CatalogueRun run;
    run.catalogueDir = "/nonexistent/catalogue";
    EXPECT_EQ(run.WriteCatalogueSummary(), -1);
    // With an empty folder name, a path joined by a slash would land in the root directory. The
    // file's presence is compared before and after because it may exist there already.
    const bool inRootBefore = std::filesystem::exists("/SummaryResult.txt");
    run.catalogueDir.clear(); // an emptied combo box
    EXPECT_EQ(run.WriteCatalogueSummary(), -1);
    EXPECT_EQ(std::filesystem::exists("/SummaryResult.txt"), inRootBefore);
}
