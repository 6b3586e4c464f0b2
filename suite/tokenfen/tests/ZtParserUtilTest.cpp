/*
 * Exercises the create and destroy cycle of the shared parser resources and the splitting and
 * classification that depend on them. The resources are process-wide, so the fixture clears them
 * around each test and a test that needs them creates them itself.
 */
#include "tokenfen/ZtParserUtil.h"

#include <gtest/gtest.h>

using ztparser::Token;
using ztparser::TokenKind;
using ztparser::ZtParserUtil;

namespace {

// Every test starts and ends without parser resources.
class ZtParserUtilTest : public ::testing::Test {
protected:
    void SetUp() override { ZtParserUtil::destroyParserResource(); }
    void TearDown() override { ZtParserUtil::destroyParserResource(); }
};

TEST_F(ZtParserUtilTest, ResourcesExistOnlyBetweenCreateAndDestroy) {
    EXPECT_FALSE(ZtParserUtil::hasParserResource());
    ZtParserUtil::createParserResource();
    EXPECT_TRUE(ZtParserUtil::hasParserResource());
    // A repeated create must be harmless, and it is not counted: the single destroy below is
    // enough to remove the resources.
    ZtParserUtil::createParserResource();
    EXPECT_TRUE(ZtParserUtil::hasParserResource());
    ZtParserUtil::destroyParserResource();
    EXPECT_FALSE(ZtParserUtil::hasParserResource());
    ZtParserUtil::destroyParserResource();
    EXPECT_FALSE(ZtParserUtil::hasParserResource());
}

TEST_F(ZtParserUtilTest, TokenizeNeedsTheResources) {
    // The same line is tokenized before, during and after the lifetime of the resources, so only
    // their presence can explain the different results.
    EXPECT_TRUE(ZtParserUtil::tokenize("10.0.0.1 10.0.0.2 5 500").empty());
    ZtParserUtil::createParserResource();
    EXPECT_EQ(ZtParserUtil::tokenize("10.0.0.1 10.0.0.2 5 500").size(), 4u);
    ZtParserUtil::destroyParserResource();
    EXPECT_TRUE(ZtParserUtil::tokenize("10.0.0.1 10.0.0.2 5 500").empty());
}

TEST_F(ZtParserUtilTest, SplitsAtBlanksAndClassifiesEachPiece) {
    ZtParserUtil::createParserResource();
    std::vector<Token> expected = {
        {TokenKind::IPv4Address, "192.168.1.10"},
        {TokenKind::IPv4Address, "0.0.0.0"},
        {TokenKind::Number, "12"},
        {TokenKind::Number, "1440"},
        {TokenKind::InterfaceName, "Ethernet0/1"},
        {TokenKind::InterfaceName, "gi0/0.100"},
        {TokenKind::InterfaceName, "Serial1"},
        {TokenKind::Word, "256.1.1.1"},
        {TokenKind::Word, "10.0.0"},
        {TokenKind::Word, "Source"},
        {TokenKind::Word, "Ethernet"},
        {TokenKind::Word, "-12"},
        {TokenKind::Word, "01.2.3.4"},
        {TokenKind::Word, "1.2.3.4.5"},
        {TokenKind::InterfaceName, "Port-channel1.20:3"},
        {TokenKind::Word, "Ethernet0/"},
        {TokenKind::Word, "Router1"},
    };
    // Leading spaces, a tab, a run of three spaces and the closing line end must add no empty
    // tokens to the 17 expected.
    std::string line = "  192.168.1.10\t0.0.0.0 12   1440 Ethernet0/1 gi0/0.100 Serial1 256.1.1.1 10.0.0 "
                       "Source Ethernet -12 01.2.3.4 1.2.3.4.5 Port-channel1.20:3 Ethernet0/ Router1\r\n";
    EXPECT_EQ(ZtParserUtil::tokenize(line), expected);
}

TEST_F(ZtParserUtilTest, BlankLineGivesNoTokens) {
    ZtParserUtil::createParserResource();
    EXPECT_TRUE(ZtParserUtil::tokenize("").empty());
    EXPECT_TRUE(ZtParserUtil::tokenize(" \t\r\n").empty());
}

} // namespace
