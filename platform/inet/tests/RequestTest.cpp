/*
 * Tests the path from a server name to a response body: a Session is built first, a Connection
 * from it, and Requests from that connection. Tests that need responses start a LoopbackServer,
 * register handlers on it and then send real HTTP requests over the loopback interface. Handlers
 * run on server threads and hand what they saw back through captured locals, which the test reads
 * once the response has arrived. The other tests check rejected arguments or a port where nothing
 * listens.
 */
#include "inet/Request.h"
#include "inet/Connection.h"
#include "inet/Session.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <stdlib.h>
#include <string>
#include <thread>

namespace {

// A cpp-httplib server on a free loopback port, run on its own thread for the test's lifetime.
class LoopbackServer {
public:
    // The port must be bound before the thread starts, so that it is known by the time the
    // constructor returns. The thread's lambda holds `this`, so the object has to stay at its
    // address.
    LoopbackServer() {
        // Loopback requests never go through a proxy that the environment may name.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the accept loop: a stop() that came before it would have no effect, and the
        // join() in the destructor would then never return.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return, which lets join() finish. The join is required,
        // since destroying a std::thread that is still joinable ends the program.
        server.stop();
        thread.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
};

// Reads until Read gives 0 or less, so a failed read looks like an early end and shows up as a
// body shorter than expected. With the default piece, 19 bytes need at least three reads, such as
// 7, 7 and 5.
std::string readAll(inet::Request& request, std::size_t piece = 7) {
    std::string body;
    std::string buffer(piece, '\0');
    for (long long n; (n = request.Read(buffer.data(), buffer.size())) > 0;) {
        body.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return body;
}

TEST(ConnectionTest, ServerNameSelectsHostAndPort) {
    inet::Session session("Http");
    struct Case {
        std::string server;
        bool open;
        std::string host;
        int port;
    };
    // An explicit port wins over the scheme's default, which is 443 for https and 80 for a bare
    // name. Ports must lie in 1 to 65535 and be digits to the end, and IPv6 brackets are not part
    // of the host.
    const Case cases[] = {
        {"updates.example.org", true, "updates.example.org", 80},
        {"10.0.0.7:8080", true, "10.0.0.7", 8080},
        {"[::1]:81", true, "::1", 81},
        {"", false, "", 80},
        {"host:0", false, "host", 0},
        {"host:99999", false, "host", 0},
        {"host:12ab", false, "host", 0},
        {"evil.org/x?", false, "", 0},
        {"user@host", false, "", 0},
        {"https://updates.example.org", true, "updates.example.org", 443},
        {"HTTP://10.0.0.7:8080", true, "10.0.0.7", 8080},
        {"https://[::1]:8443", true, "::1", 8443},
        {"ftp://host", false, "", 0},
    };
    for (const Case& c : cases) {
        inet::Connection connection(session, c.server);
        EXPECT_EQ(connection.IsOpen(), c.open) << c.server;
        // Host and port are compared for accepted names only, so those columns have no effect in
        // the rejected rows.
        if (c.open) {
            EXPECT_EQ(connection.Host(), c.host) << c.server;
            EXPECT_EQ(connection.Port(), c.port) << c.server;
        }
    }
}

TEST(RequestTest, GetSendsHttp10WithAgentAndNoAcceptAndReadsBodyInPieces) {
    LoopbackServer loop;
    std::string version, agent, accept, path;
    loop.server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        version = req.version;
        agent = req.get_header_value("User-Agent");
        accept = req.has_header("Accept") ? "present" : "absent";
        path = req.path;
        res.set_content("hello, update world", "text/plain");
    });
    inet::Session session("Http");
    inet::Connection connection(session, loop.Address());
    // The blank in the path has to be escaped on the wire, because a raw one would split the
    // request line. The server decodes it again before it fills req.path.
    inet::Request request(connection, "GET", "/Updates/sp dirs.ini", "HTTP/1.0");
    ASSERT_TRUE(request.IsOpen());
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(request.StatusCode(), 200);
    std::string length;
    // The lower-case name also shows that the header lookup ignores case, as the server sends
    // "Content-Length".
    ASSERT_TRUE(request.QueryHeader("content-length", length));
    EXPECT_EQ(length, "19");
    EXPECT_EQ(readAll(request), "hello, update world");
    EXPECT_EQ(version, "HTTP/1.0");
    EXPECT_EQ(agent, "Http");
    EXPECT_EQ(accept, "absent");
    EXPECT_EQ(path, "/Updates/sp dirs.ini");
}

TEST(RequestTest, RedirectsAreFollowedUpToFive) {
    LoopbackServer loop;
    // Each hop redirects to the next lower number, so /hop/5 takes five redirects to reach /hop/0,
    // while /hop/6 would need a sixth and makes Send fail.
    loop.server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        int n = std::stoi(req.matches[1]);
        if (n == 0) {
            res.set_content("arrived", "text/plain");
        } else {
            res.set_redirect("/hop/" + std::to_string(n - 1));
        }
    });
    inet::Session session("Http");
    inet::Connection connection(session, loop.Address());
    inet::Request fiveHops(connection, "GET", "/hop/5", "HTTP/1.0");
    ASSERT_TRUE(fiveHops.Send());
    EXPECT_EQ(fiveHops.StatusCode(), 200);
    EXPECT_EQ(readAll(fiveHops), "arrived");

    inet::Request sixHops(connection, "GET", "/hop/6", "HTTP/1.0");
    EXPECT_FALSE(sixHops.Send());
}

// A redirect is followed only when scheme, host and port all stay the same. Targets 0 to 2 each
// change one of them; 3 names the same server in full and 4 gives just a path.
TEST(RequestTest, RedirectToAnotherServerIsNotFollowed) {
    LoopbackServer elsewhere;
    bool reachedElsewhere = false;
    elsewhere.server.Get("/pack", [&](const httplib::Request&, httplib::Response& res) {
        reachedElsewhere = true;
        res.set_content("planted", "text/plain");
    });
    LoopbackServer loop;
    loop.server.Get("/same", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("arrived", "text/plain");
    });
    const std::string otherPort = "http://127.0.0.1:" + std::to_string(elsewhere.port) + "/pack";
    // Compared by name, not by address: localhost normally leads to this very server, yet the
    // redirect must still be refused.
    const std::string otherHost = "http://localhost:" + std::to_string(loop.port) + "/same";
    const std::string sameServer = "http://127.0.0.1:" + std::to_string(loop.port) + "/same";
    loop.server.Get(R"(/to/(\d))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string targets[] = {otherPort, otherHost,
                                       "https://127.0.0.1:" + std::to_string(loop.port) + "/same", sameServer,
                                       "/same"};
        res.set_redirect(targets[std::stoi(req.matches[1])]);
    });
    inet::Session session("Http");
    inet::Connection connection(session, loop.Address());
    struct Case {
        const char* path;
        bool followed;
    } cases[] = {{"/to/0", false}, {"/to/1", false}, {"/to/2", false}, {"/to/3", true}, {"/to/4", true}};
    for (const Case& c : cases) {
        inet::Request request(connection, "GET", c.path, "HTTP/1.0");
        EXPECT_EQ(request.Send(), c.followed) << c.path;
        if (c.followed) {
            EXPECT_EQ(readAll(request), "arrived") << c.path;
        }
    }
    // A failed Send alone would not prove that the other server was left uncontacted, so its
    // handler's flag is checked too.
    EXPECT_FALSE(reachedElsewhere);
}

TEST(RequestTest, LargeBodyArrivesWholeThroughSmallReads) {
    LoopbackServer loop;
    // The 3 extra bytes keep the size from being a multiple of the 65536-byte buffer, so the body
    // cannot end on a full buffer if each read fills it: 80 full pieces, then 3 bytes.
    std::string big(5 * 1024 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // i * 7 alone repeats every 256 bytes. Adding i / 4096 shifts the pattern from block to
        // block (offset 0 holds 0, offset 4096 holds 1), so a lost or swapped block changes the
        // comparison.
        big[i] = static_cast<char>(i * 7 + i / 4096);
    }
    loop.server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/zip");
    });
    inet::Session session("Http");
    inet::Connection connection(session, loop.Address());
    inet::Request request(connection, "GET", "/big", "HTTP/1.0");
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(readAll(request, 65536), big);
}

TEST(RequestTest, RefusedConnectionFailsSend) {
    int port = 0;
    {
        // The server lives only for this block, which leaves a port number that was valid a moment
        // ago and now has no listener.
        LoopbackServer closed;
        port = closed.port;
    }
    inet::Session session("Http");
    inet::Connection connection(session, "127.0.0.1:" + std::to_string(port));
    inet::Request request(connection, "GET", "/x", "HTTP/1.0");
    EXPECT_FALSE(request.Send());
    // No response arrived, so the status stays 0.
    EXPECT_EQ(request.StatusCode(), 0);
}

// Each case changes one argument of a valid "GET" and "HTTP/1.0" pair. Nothing is sent, so no
// server has to listen on port 1.
TEST(RequestTest, UnknownVerbOrVersionIsNotOpen) {
    inet::Session session("Http");
    inet::Connection connection(session, "127.0.0.1:1");
    EXPECT_FALSE(inet::Request(connection, "POST", "/x", "HTTP/1.0").IsOpen());
    EXPECT_FALSE(inet::Request(connection, "HEAD", "/x", "HTTP/1.0").IsOpen());
    EXPECT_FALSE(inet::Request(connection, "GET", "/x", "HTTP/2").IsOpen());
}

} // namespace
