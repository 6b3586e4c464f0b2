/*
 * Sends a request through HttpRequestClient to a loopback gateway, a loopback proxy or a client
 * that answers from memory, and checks the result, the response's status, the items, the error
 * text and the log. The fixture prepares one written request and a gateway whose answer and delay
 * a test can change while it runs. Statuses tell the failures apart: -248 means that no answer
 * could be fetched, -244 that the answer could not be read, and other negative values come from
 * the server. Several tests also check that passwords, session identifiers and answers stay out of
 * the log.
 */
#include "support/GatewayFixture.h"
#include "support/LogCapture.h"

#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/QueryCountResponse.h>

#include <basalt/HttpClient.h>

#include <sys/inotify.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Items = std::vector<std::string>;

// This and the session below are distinctive texts, so finding one in the captured log means that
// it leaked.
const std::string kPassword = "s3cret-pw";
const std::string kSession = "{SESSION-TOKEN}";

class HttpRequestClientTest : public support::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // Must come before the request is created below, because the registry copies the session
        // identifier into the request at that moment.
        CGlobalSet::Instance()->SetSessionID(kSession);
        gateway.http.Post("/gwsvc/portal.aspx",
                          [this](const httplib::Request& posted, httplib::Response& response) {
                              std::string reply;
                              int delay;
                              {
                                  // The lock covers just the copying. The sleep comes after its
                                  // release, so a test can change the answer or read what was
                                  // received while a slow reply is pending.
                                  std::lock_guard lock(state);
                                  received = posted.body;
                                  reply = answer;
                                  delay = delaySeconds;
                              }
                              std::this_thread::sleep_for(std::chrono::seconds(delay));
                              response.set_content(reply, "text/xml");
                          });
        StartGateway();
        request.reset(ObjectRequest::Create("Fetch"));
        // Builds the document that Send posts; creating the request alone leaves it without one.
        request->Write(Items{"query text"}, 2);
    }

    // A loopback proxy that answers itself once the basic-authentication header names user:s3cret-pw.
    int StartProxy() {
        // Matches any path, since a client puts the full target URL into the request line when it
        // talks to an HTTP proxy.
        proxy.http.Post(".*", [](const httplib::Request& posted, httplib::Response& response) {
            if (posted.get_header_value("Proxy-Authorization") != "Basic dXNlcjpzM2NyZXQtcHc=") {
                response.status = 407;
                return;
            }
            // The proxy forwards nothing. Its own item "via-proxy" shows a test which way the
            // request went.
            response.set_content(support::AnswerDocument(0, nullptr, {"via-proxy"}), "text/xml");
        });
        return proxy.Start();
    }

    // Sends through a client made with CGlobalSet's defaults; returns Send's result.
    int Send(ObjectResponse& response, Items& items, std::string& error) {
        // A new client for each call picks up the current defaults. Tests about what a client
        // remembers between sends make their own.
        HttpRequestClient client(request.get());
        return client.Send(&response, items, error);
    }

    // What the gateway answers, after how many seconds; what it received last.
    void SetAnswer(const std::string& text, int delay = 0) {
        // A request already being delayed keeps the answer and delay it copied, so a change here
        // affects later requests.
        std::lock_guard lock(state);
        answer = text;
        delaySeconds = delay;
    }
    std::string Received() {
        std::lock_guard lock(state);
        return received;
    }

    std::unique_ptr<ObjectRequest> request;
    support::LoopbackServer proxy;

private:
    std::mutex state; // shared with the gateway's threads
    std::string answer;
    std::string received;
    int delaySeconds = 0;
};

TEST_F(HttpRequestClientTest, SuccessAppendsTheItemsAndLogsNothing) {
    support::LogCapture log;
    SetAnswer(support::AnswerDocument(0, "fine", {"a", "b"}));
    ObjectResponse response;
    // The preset item and error text show that success appends to the list instead of replacing
    // it, and leaves error alone.
    Items items{"kept"};
    std::string error = "untouched";
    EXPECT_EQ(Send(response, items, error), 1);
    EXPECT_EQ(Received(), request->GetDataHolder());
    EXPECT_EQ(items, (Items{"kept", "a", "b"}));
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(response.GetStatusMsg(), "fine");
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HttpRequestClientTest, NegativeServerStatusKeepsItsDescriptionAndItems) {
    support::LogCapture log;
    SetAnswer(support::AnswerDocument(-255, nullptr, {"x"}));
    ObjectResponse response;
    Items items;
    std::string error;
    // The result is 0 although the exchange worked: a negative server status counts as failure,
    // yet the items are delivered and error stays empty. Callers have to look at the status to
    // tell this from a failed transfer.
    EXPECT_EQ(Send(response, items, error), 0);
    EXPECT_EQ(response.GetStatus(), -255);
    EXPECT_EQ(response.GetStatusMsg(), "The session is invalid.");
    EXPECT_EQ(items, Items{"x"});
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HttpRequestClientTest, AnswerThatIsNotXmlIsMinus244AndStaysOutOfTheLog) {
    support::LogCapture log;
    // An unclosed element can't be parsed. The session identifier in it lets the checks below find
    // any part of the answer that reaches the log.
    SetAnswer("<html>private answer " + kSession);
    ObjectResponse response;
    Items items;
    std::string error;
    EXPECT_EQ(Send(response, items, error), 0);
    EXPECT_EQ(response.GetStatus(), -244);
    EXPECT_EQ(response.GetStatusMsg().rfind("Failed to load xml: ", 0), 0u) << response.GetStatusMsg();
    EXPECT_EQ(error, response.GetStatusMsg());
    // The failure is logged, but the log line is built from the document's size, while error and
    // the status text carry the document itself.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("private answer"));
    EXPECT_FALSE(log.Contains(kSession));
}

TEST_F(HttpRequestClientTest, RefusingHeaderReaderIsMinus244WithTheResponsesOwnText) {
    support::LogCapture log;
    SetAnswer(support::AnswerDocument(0, "fine", {"x"})); // a plain answer carries no Count
    QueryCountResponse response("QueryCount", 0);
    Items items;
    // Preset to show that this failure overwrites error, even if with an empty text.
    std::string error = "stale";
    EXPECT_EQ(Send(response, items, error), 0);
    EXPECT_EQ(response.GetStatus(), -244);
    EXPECT_EQ(response.GetStatusMsg(), "");
    // The header hook returns 0 without setting lastError, so Read fails with no text to pass on.
    // The same empty text ends up in the status message, in error and as a single empty log line.
    EXPECT_EQ(error, "") << "the response's last error text, empty for a new response";
    EXPECT_EQ(log.Lines(), Items{""});
    // The answer did hold the item "x", but Read stops at the header and doesn't reach the body.
    EXPECT_TRUE(items.empty());
}

TEST_F(HttpRequestClientTest, RefusedConnectionIsMinus248WithCurlsText) {
    support::LogCapture log;
    ObjectResponse response;
    Items items;
    std::string error;
    // Address and port given here take the place of the global defaults, so the fixture's gateway
    // is not involved.
    HttpRequestClient client(request.get(), "127.0.0.1", support::RefusingPort());
    EXPECT_EQ(client.Send(&response, items, error), 0);
    EXPECT_EQ(response.GetStatus(), -248);
    EXPECT_FALSE(error.empty());
    // The same text goes to three places: error, the status message and the log.
    EXPECT_EQ(response.GetStatusMsg(), error);
    EXPECT_EQ(log.Lines(), Items{error});
    EXPECT_FALSE(log.Contains(kSession)) << "the request is never logged";
}

TEST_F(HttpRequestClientTest, NoResponseGivesZeroAtOnce) {
    Items items;
    std::string error = "same";
    HttpRequestClient client(request.get());
    EXPECT_EQ(client.Send(nullptr, items, error), 0);
    EXPECT_EQ(error, "same");
    // The call returns before anything is posted, so the gateway has seen no request.
    EXPECT_TRUE(Received().empty());
}

// A caller's HTTP client that answers from memory.
class CannedClient : public HttpClient {
public:
    // The connection values don't matter, because Send is overridden and opens no connection.
    CannedClient() : HttpClient("unused", _PROXY{}, "/", false, 1, 1, 1, 1, 0) {}
    bool ok = true;
    std::string sent;
    bool Send(const std::string& body, std::string& response, std::string& errorText, bool) override {
        sent = body;
        if (!ok) {
            errorText = "canned failure";
            return false;
        }
        response = support::AnswerDocument(0, nullptr, {"canned"});
        return true;
    }
};

TEST_F(HttpRequestClientTest, CallersClientIsUsedAndNoIniFileIsRead) {
    // Written before the watch is set up, so that this test's own opening of the file is not among
    // the events.
    WriteIni("Mode=0\r\n");
    // Non-blocking, so that reading without events returns -1 at once instead of hanging the test.
    int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ::inotify_add_watch(watch, folder.c_str(), IN_OPEN);
    support::LogCapture log;
    CannedClient canned;
    HttpRequestClient client(request.get(), "", 0, &canned);
    ObjectResponse response;
    Items items;
    std::string error;
    EXPECT_EQ(client.Send(&response, items, error), 1);
    EXPECT_EQ(canned.sent, request->GetDataHolder());
    EXPECT_EQ(items, Items{"canned"});
    char events[4096];
    // A negative result means that no event was queued, so no file in the folder was opened during
    // the send.
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "something in the folder was opened";

    canned.ok = false;
    ObjectResponse untouched;
    EXPECT_EQ(client.Send(&untouched, items, error), 0);
    EXPECT_EQ(error, "canned failure");
    // -1 is the status of a response made by the default constructor. With the built-in client a
    // failed transfer would set -248 and write a log line; here just error is filled.
    EXPECT_EQ(untouched.GetStatus(), -1) << "a caller's failing client leaves the response alone";
    EXPECT_TRUE(log.Lines().empty());
    ::close(watch);
}

TEST_F(HttpRequestClientTest, IniChangeTakesEffectAtTheNextSend) {
    support::LogCapture log;
    int proxyPort = StartProxy();
    SetAnswer(support::AnswerDocument(0, nullptr, {"direct"}));
    // The same client does all three sends, so a change of route has to come from the file being
    // read again.
    HttpRequestClient client(request.get());
    Items items;
    std::string error;
    ObjectResponse first, second;
    WriteIni("Mode=0\r\n");
    ASSERT_EQ(client.Send(&first, items, error), 1) << error;
    WriteIni("Mode=2\r\nProxyAddress=127.0.0.1\r\nProxyPort=" + std::to_string(proxyPort) +
             "\r\nProxyUser=user\r\nProxyPwd=" + kPassword + "\r\n");
    ASSERT_EQ(client.Send(&second, items, error), 1) << error;
    // Each send appended one item: the first came straight from the gateway and the second from
    // the proxy.
    EXPECT_EQ(items, (Items{"direct", "via-proxy"}));
    // The proxy refuses this password with status 407, which reaches the caller as a failed
    // transfer and not as a server answer.
    WriteIni("Mode=2\r\nProxyAddress=127.0.0.1\r\nProxyPort=" + std::to_string(proxyPort) +
             "\r\nProxyUser=user\r\nProxyPwd=wrong\r\n");
    ObjectResponse refused;
    EXPECT_EQ(client.Send(&refused, items, error), 0);
    EXPECT_EQ(refused.GetStatus(), -248) << "the proxy answered 407";
    EXPECT_FALSE(log.Contains(kPassword));
    EXPECT_FALSE(log.Contains("wrong"));
}

TEST_F(HttpRequestClientTest, ProxyPortAndModeDefaults) {
    int proxyPort = StartProxy();
    SetAnswer(support::AnswerDocument(0, nullptr, {"direct"}));
    const std::string port = std::to_string(proxyPort);
    // Starts with a line break that ends whatever precedes it, so it can follow a port number or
    // the word "tail" directly.
    const std::string credentials = "\r\nProxyUser=user\r\nProxyPwd=" + kPassword + "\r\n";
    // Each settings text is paired with the route expected from it. The first keeps the port
    // inside the address, and the second shows that the leading digits of ProxyPort count and the
    // letters after them are ignored.
    const std::pair<std::string, std::string> cases[] = {
        {"Mode=2\r\nProxyAddress=127.0.0.1:" + port + credentials, "via-proxy"}, // no ProxyPort: port 0
        {"Mode=2\r\nProxyAddress=127.0.0.1\r\nProxyPort=" + port + "tail" + credentials, "via-proxy"},
        {"ProxyAddress=unused.invalid\r\n", "via-proxy"}, // no Mode: the system proxy of the environment
        {"Mode=0\r\n", "direct"},
    };
    ::setenv("http_proxy", ("http://user:" + kPassword + "@127.0.0.1:" + port).c_str(), 1);
    // The environment names the proxy in all four cases, so the last one also shows that Mode=0
    // goes direct in spite of it. The variable is lower case because libcurl ignores an upper-case
    // HTTP_PROXY.
    for (const auto& [ini, expected] : cases) {
        WriteIni(ini);
        ObjectResponse response;
        Items items;
        std::string error;
        EXPECT_EQ(Send(response, items, error), 1) << ini << error;
        EXPECT_EQ(items, Items{expected}) << ini;
    }
}

TEST_F(HttpRequestClientTest, AddressAndPortAreFixedAtConstructionAndTimeoutAtFirstSend) {
    SetAnswer(support::AnswerDocument(0, nullptr, {"late"}));
    WriteIni("Mode=0\r\n");
    CGlobalSet::Instance()->SetDefaultTimeout(1);
    HttpRequestClient client(request.get());
    // Made before the first send, when client has not fixed its time-out yet, so the copy has none
    // to inherit.
    HttpRequestClient copy = client;
    // Both defaults now lead nowhere. The sends below can succeed just because client and copy
    // hold the address and port from construction.
    CGlobalSet::Instance()->SetDefaultPort(support::RefusingPort());
    CGlobalSet::Instance()->SetServerAddress("unused.invalid");
    Items items;
    std::string error;
    ObjectResponse quick;
    ASSERT_EQ(client.Send(&quick, items, error), 1)
        << "address and port as they were at construction: " << error;

    SetAnswer(support::AnswerDocument(0, nullptr, {"late"}),
              3); // beyond the 1 + 1 s of sending plus receiving
    // Raised after the first send: client keeps its 1 s and gives up on the 3 s answer, while
    // copy, which has not sent yet, will take the 30 s and can wait out the 2 s answer further
    // down.
    CGlobalSet::Instance()->SetDefaultTimeout(30);
    ObjectResponse slow;
    EXPECT_EQ(client.Send(&slow, items, error), 0) << "the 1 s time-out of the first Send stays";
    EXPECT_EQ(slow.GetStatus(), -248);
    SetAnswer(support::AnswerDocument(0, nullptr, {"late"}), 2);
    ObjectResponse patient;
    EXPECT_EQ(copy.Send(&patient, items, error), 1) << "a copy made before any Send takes the time-out anew";
}

} // namespace
