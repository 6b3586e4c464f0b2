#include "support/Socks5Proxy.h"
#include "testsupport/LoopbackServer.h"
#include "testsupport/ProxyEnvironment.h"

#include <basalt/HttpClient.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// An echoing gateway at /gw and a proxy that answers itself after checking basic authentication.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        support::ClearProxyEnvironment();
        gateway.http.Post("/gw", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("echo:" + request.body, "text/xml");
        });
        gateway.http.Post(
            "/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        proxy.http.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Proxy-Authorization") != "Basic dXNlcjpzM2NyZXQ=") { // user:s3cret
                response.status = 407;
                return;
            }
            response.set_content("via-proxy:" + request.target, "text/xml");
        });
        gatewayPort = gateway.Start();
        proxyPort = proxy.Start();
    }

    support::LoopbackServer gateway;
    support::LoopbackServer proxy;
    int gatewayPort = 0;
    int proxyPort = 0;
};

TEST_F(HttpClientTest, PostsTheBodyAndFillsTheAnswer) {
    HttpClient client("127.0.0.1", _PROXY{}, "/gw", false, gatewayPort, 5, 5, 5, 0);
    std::string response = "old", error;
    ASSERT_TRUE(client.Send("<Request/>", response, error, false)) << error;
    EXPECT_EQ(response, "echo:<Request/>");
    ASSERT_TRUE(client.Send("2", response, error, true));
    EXPECT_EQ(response, "echo:<Request/>echo:2");
}

TEST_F(HttpClientTest, FailuresReturnFalseWithCurlsText) {
    std::string response, error;
    HttpClient refused("127.0.0.1", _PROXY{}, "/gw", false, support::RefusingPort(), 5, 5, 5, 0);
    EXPECT_FALSE(refused.Send("x", response, error, false));
    EXPECT_FALSE(error.empty());
    error.clear();
    HttpClient broken("127.0.0.1", _PROXY{}, "/broken", false, gatewayPort, 5, 5, 5, 0);
    EXPECT_FALSE(broken.Send("x", response, error, false)) << "an HTTP error status is a failure";
    EXPECT_NE(error.find("500"), std::string::npos) << error;
}

TEST_F(HttpClientTest, HttpProxyOfTheRecordGetsBasicAuthentication) {
    _PROXY record{"127.0.0.1", proxyPort, "user", "s3cret"};
    HttpClient client("127.0.0.1", record, "/gw", false, gatewayPort, 5, 5, 5, 2);
    std::string response, error;
    ASSERT_TRUE(client.Send("x", response, error, false)) << error;
    EXPECT_EQ(response, "via-proxy:http://127.0.0.1:" + std::to_string(gatewayPort) + "/gw");

    record.password = "wrong";
    HttpClient wrong("127.0.0.1", record, "/gw", false, gatewayPort, 5, 5, 5, 2);
    EXPECT_FALSE(wrong.Send("x", response, error, false)) << "the proxy refused with 407";
}

TEST_F(HttpClientTest, Socks5ProxyOfTheRecordRelaysWithItsCredentials) {
    support::Socks5Proxy socks("user", "s3cret");
    _PROXY record{"127.0.0.1", socks.Port(), "user", "s3cret"};
    HttpClient client("127.0.0.1", record, "/gw", false, gatewayPort, 5, 5, 5, 3);
    std::string response, error;
    ASSERT_TRUE(client.Send("socks", response, error, false)) << error;
    EXPECT_EQ(response, "echo:socks");
    EXPECT_EQ(socks.Relayed(), 1);

    record.password = "wrong";
    HttpClient refused("127.0.0.1", record, "/gw", false, gatewayPort, 5, 5, 5, 3);
    EXPECT_FALSE(refused.Send("socks", response, error, false));
    EXPECT_EQ(socks.Relayed(), 1);
}

TEST_F(HttpClientTest, SystemProxyComesFromTheEnvironmentOnlyInModeOne) {
    const std::string proxyUrl = "http://user:s3cret@127.0.0.1:" + std::to_string(proxyPort);
    ::setenv("http_proxy", proxyUrl.c_str(), 1);
    std::string response, error;
    HttpClient system("127.0.0.1", _PROXY{}, "/gw", false, gatewayPort, 5, 5, 5, 1);
    ASSERT_TRUE(system.Send("x", response, error, false)) << error;
    EXPECT_EQ(response.rfind("via-proxy:", 0), 0u) << response;
    HttpClient direct("127.0.0.1", _PROXY{}, "/gw", false, gatewayPort, 5, 5, 5, 0);
    ASSERT_TRUE(direct.Send("x", response, error, false)) << error;
    EXPECT_EQ(response, "echo:x");
}

} // namespace
