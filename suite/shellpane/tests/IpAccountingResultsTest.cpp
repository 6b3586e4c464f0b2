/*
 * Saves router output and checks how its lines are sorted: one with two addresses and two counts
 * becomes a row, other text is kept as it is. Recognising rows depends on the parser resources,
 * which the fixture creates before and destroys after each test. Results are held per router and
 * looked up by name.
 */
#include "shellpane/IpAccountingResults.h"

#include <gtest/gtest.h>

#include "tokenfen/ZtParserUtil.h"

using namespace shellpane;
using ztparser::ZtParserUtil;

namespace {

const char* kOutput = "   Source           Destination              Packets               Bytes\r\n"
                      " 192.168.1.10     192.168.2.20                    12                1440\r\n"
                      "\r\n"
                      " 192.168.1.11     192.168.2.21                     3                 180\r\n"
                      "Accounting data age is 5\r\n";

class IpAccountingResultsTest : public ::testing::Test {
protected:
    void SetUp() override { ZtParserUtil::createParserResource(); }
    void TearDown() override { ZtParserUtil::destroyParserResource(); }
    IpAccountingResults results;
};

TEST_F(IpAccountingResultsTest, EntriesAreRecognisedAndOtherLinesKept) {
    results.Save("r1", kOutput);
    const RouterResult* r1 = results.Find("r1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->rows, (std::vector<AccountingRow>{{"192.168.1.10", "192.168.2.20", 12, 1440},
                                                    {"192.168.1.11", "192.168.2.21", 3, 180}}));
    // The heading and the age line; the blank line is dropped.
    ASSERT_EQ(r1->otherLines.size(), 2u);
    EXPECT_EQ(r1->otherLines[1], "Accounting data age is 5");
}

TEST_F(IpAccountingResultsTest, RoutersKeepFirstReportOrderAndALaterResultReplaces) {
    results.Save("r2", "10.0.0.1 10.0.0.2 1 60");
    results.Save("r1", "10.0.0.3 10.0.0.4 2 120");
    results.Save("r2", "10.0.0.1 10.0.0.2 7 420");
    ASSERT_EQ(results.Routers().size(), 2u);
    // r2 keeps the first place, and its packet count is 7 from the later report, not 1.
    EXPECT_EQ(results.Routers()[0].router, "r2");
    EXPECT_EQ(results.Routers()[0].rows.at(0).packets, 7u);
    EXPECT_EQ(results.Routers()[1].router, "r1");
}

TEST_F(IpAccountingResultsTest, WithoutParserResourcesEveryLineStaysText) {
    // TearDown makes this call again, so it has to bear being repeated.
    ZtParserUtil::destroyParserResource();
    results.Save("r1", kOutput);
    EXPECT_TRUE(results.Find("r1")->rows.empty());
    // Heading, two entries and the age line: 1 + 2 + 1 = 4.
    EXPECT_EQ(results.Find("r1")->otherLines.size(), 4u);
}

TEST_F(IpAccountingResultsTest, OverlongCountsStayText) {
    // The packet count is too large even for an unsigned 64-bit integer, so the whole line stays
    // text instead of becoming a row with a wrong number.
    results.Save("r1", "10.0.0.1 10.0.0.2 99999999999999999999999 1");
    EXPECT_TRUE(results.Find("r1")->rows.empty());
    EXPECT_EQ(results.Find("r1")->otherLines.size(), 1u);
}

TEST_F(IpAccountingResultsTest, HighlightAndCompletion) {
    EXPECT_FALSE(results.IsComplete());
    results.Highlight("r1", "");
    EXPECT_EQ(results.HighlightedRouter(), "r1");
    EXPECT_EQ(results.HighlightedInterface(), "");
    results.Highlight("r2", "Ethernet0/1");
    EXPECT_EQ(results.HighlightedInterface(), "Ethernet0/1");
    results.Complete();
    EXPECT_TRUE(results.IsComplete());
    // A router with no saved result gives a null pointer, so callers must check before using it.
    EXPECT_EQ(results.Find("r3"), nullptr);
}

} // namespace
