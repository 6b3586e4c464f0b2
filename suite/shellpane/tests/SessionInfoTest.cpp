/*
 * Builds session descriptions through the four factory functions and checks the route, the ordered
 * hops and the text shown for them. A hop carries an address and a user name; the password given
 * in the login must not turn up in the caption or the description.
 */
#include "shellpane/SessionInfo.h"

#include <gtest/gtest.h>

using namespace shellpane;

namespace {

const Login kDeviceLogin{"labuser", "s3cret-device"};
const Login kApplianceLogin{"proxyuser", "s3cret-proxy"};

// Gathers the caption and the description lines into one text, so a single search covers both.
std::string joined(const SessionInfo& info) {
    std::string text = info.Caption();
    for (const std::string& line : info.Describe())
        text += "\n" + line;
    return text;
}

TEST(SessionInfoTest, EachShapeKeepsItsRouteInOrder) {
    Target device{"127.0.0.1:1", kDeviceLogin};
    Target appliance{"127.0.0.1", kApplianceLogin};

    SessionInfo named = SessionInfo::Named("r1", 0);
    EXPECT_EQ(named.route, RouteKind::None);
    EXPECT_TRUE(named.hops.empty());

    SessionInfo direct = SessionInfo::Direct("R5", 2, device);
    EXPECT_EQ(direct.route, RouteKind::Direct);
    EXPECT_EQ(direct.hops, (std::vector<SessionHop>{{"127.0.0.1:1", "labuser"}}));

    SessionInfo proxied = SessionInfo::Proxied("r1", 2, device, {appliance, 10880});
    EXPECT_EQ(proxied.route, RouteKind::Proxied);
    EXPECT_EQ(proxied.proxyValue, 10880);
    // The appliance comes first and the device last, the order of connecting, although the call
    // names the device first.
    EXPECT_EQ(proxied.hops,
              (std::vector<SessionHop>{{"127.0.0.1", "proxyuser"}, {"127.0.0.1:1", "labuser"}}));

    // In a stepped session the device is simply the last hop, so two steps and the device make
    // three.
    SessionInfo stepped =
        SessionInfo::Stepped("r1", 2, {{"10.1.0.1", kDeviceLogin}, {"10.2.0.1", kDeviceLogin}, device});
    EXPECT_EQ(stepped.route, RouteKind::Stepped);
    ASSERT_EQ(stepped.hops.size(), 3u);
    EXPECT_EQ(stepped.hops[0].address, "10.1.0.1");
    EXPECT_EQ(stepped.hops[2].address, "127.0.0.1:1");
    EXPECT_EQ(stepped.deviceName, "r1");
    EXPECT_EQ(stepped.option, 2u);
}

TEST(SessionInfoTest, DescriptionShowsAddressesAndUsersButNoPassword) {
    Target device{"127.0.0.1:1", kDeviceLogin};
    SessionInfo proxied = SessionInfo::Proxied("r1", 2, device, {{"127.0.0.1", kApplianceLogin}, 10880});
    std::string text = joined(proxied);
    for (const char* shown :
         {"Session - r1", "Option: 2", "127.0.0.1", "127.0.0.1:1", "proxyuser", "labuser", "10880"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // Both test passwords begin with this text, so one search rules out either of them.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

TEST(SessionInfoTest, UnnamedSessionSaysSo) {
    SessionInfo info = SessionInfo::Named("", 5);
    EXPECT_EQ(info.Caption(), "Session - (unnamed)");
    EXPECT_EQ(info.Describe().at(1), "Option: 5");
}

} // namespace
