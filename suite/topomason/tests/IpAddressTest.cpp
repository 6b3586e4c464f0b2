/*
 * Pins down which dotted-decimal texts IpAddress accepts, and checks its text form and its
 * conversions between mask lengths and masks.
 */
#include "topomason/IpAddress.h"

#include <gtest/gtest.h>

TEST(IpAddressTest, ParsesOnlyFourDecimalParts) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    } cases[] = {{"10.0.0.1", true, 0x0A000001}, {"255.255.255.255", true, 0xFFFFFFFF},
                 {"0.0.0.0", true, 0},           {"256.0.0.1", false, 0},
                 {"10.0.0", false, 0},           {"10.0.0.1.", false, 0},
                 {"10.0.0.a", false, 0},         {"", false, 0},
                 {"1.2.3.0001", false, 0}};
    for (const Case& c : cases) {
        IpAddress ip(7);
        EXPECT_EQ(IpAddress::parse(c.text, ip), c.ok) << c.text;
        EXPECT_EQ(ip.value(), c.ok ? c.value : 7u) << c.text;
    }
}

TEST(IpAddressTest, TextFormAndMaskLengthRoundTrip) {
    EXPECT_EQ(IpAddress(0xC0A80A01).textForm(), "192.168.10.1");
    // 0 and 32 are the ends of the range, an empty and a full mask.
    for (int len : {0, 1, 8, 24, 31, 32}) {
        EXPECT_EQ(IpAddress::getMaskLength(IpAddress::maskFromLength(len)), len);
    }
    EXPECT_EQ(IpAddress::maskFromLength(24), 0xFFFFFF00u);
}
