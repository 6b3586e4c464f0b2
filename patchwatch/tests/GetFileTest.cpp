/*
 * Points UpdateServerConnection at a small local server whose replies are written out byte by
 * byte, and checks both what GetFile returns and what is then on disk. A fetch takes two calls,
 * Open with the address and GetFile with a server path and a local file name. The rule throughout
 * is that a failed fetch leaves the old local file as it was, and no second file beside it.
 */
#include "support/DimeLogCapture.h"
#include "support/RawUpdateServer.h"
#include "testsupport/TempFolder.h"

#include "UpdateServerConnection.h"

#include <gtest/gtest.h>

using namespace testsupport;
using patchwatch::UpdateServerConnection;

namespace {

std::size_t filesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(GetFileTest, ReplyDecidesWhetherTheLocalFileIsReplaced) {
    struct Case {
        const char* what;
        std::string reply;
        bool result;
        std::string content; // the local file afterwards
    };
    const std::string old = "old copy";
    // The 15 and 16 character rows mark the limit on the digits of Content-Length: both spell 5,
    // but one more leading zero fails the fetch. The row of fifteen 9s is within that limit, so it
    // must fail for another reason. A longer body is cut to its length: 3 of abcdef gives abc.
    const Case cases[] = {
        {"plain", RawUpdateServer::Ok("[SP_DIRS]\r\n"), true, "[SP_DIRS]\r\n"},
        {"empty body", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", true, ""},
        {"length of 15 characters", "HTTP/1.0 200 OK\r\nContent-Length: 000000000000005\r\n\r\nabcde", true,
         "abcde"},
        {"length of 16 characters", "HTTP/1.0 200 OK\r\nContent-Length: 0000000000000005\r\n\r\nabcde", false,
         old},
        {"no length, chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\nabcde\r\n0\r\n\r\n",
         false, old},
        {"404 page", "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", false, old},
        {"500 page", "HTTP/1.0 500 Oops\r\nContent-Length: 4\r\n\r\noops", false, old},
        {"truncated body", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", false, old},
        {"length too large", "HTTP/1.0 200 OK\r\nContent-Length: 999999999999999\r\n\r\nabc", false, old},
        {"length not a number", "HTTP/1.0 200 OK\r\nContent-Length: many\r\n\r\nabc", false, old},
        {"body longer than length", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", true, "abc"},
        {"redirect", "HTTP/1.0 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n", true,
         "moved here"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        RawUpdateServer server(temp.Folder("server"));
        // The redirect row answers /file with Location: /moved; this is the file it leads to.
        WriteFile(temp.Path() + "server/moved", "moved here");
        server.SetReply("/file", c.reply);
        std::string local = temp.Folder("update") + "sp_dirs.ini";
        WriteFile(local, old);
        UpdateServerConnection connection;
        ASSERT_TRUE(connection.Open(server.Address()));
        EXPECT_EQ(connection.GetFile("/file", local), c.result) << c.what;
        EXPECT_EQ(ReadFile(local), c.content) << c.what;
        // The folder held just sp_dirs.ini before the fetch, so a count of 1 means nothing was
        // added, on success or on failure.
        EXPECT_EQ(filesIn(temp.Path() + "update"), 1u) << c.what << ": a temporary file was left behind";
    }
}

TEST(GetFileTest, UnwritableLocalFileFailsTheFetch) {
    TempFolder temp;
    RawUpdateServer server(temp.Folder("server"));
    WriteFile(temp.Path() + "server/a.ini", "x");
    UpdateServerConnection connection;
    ASSERT_TRUE(connection.Open(server.Address()));
    EXPECT_FALSE(connection.GetFile("/a.ini", temp.Path() + "no/such/folder/a.ini"));
}

TEST(GetFileTest, RefusedConnectionAndClosedConnectionFail) {
    TempFolder temp;
    int port = 0;
    {
        // The server ends with this block, which leaves a port number that nothing listens on.
        RawUpdateServer gone(temp.Path());
        port = gone.Port();
    }
    UpdateServerConnection connection;
    // Before Open there is no server to ask, so the fetch fails.
    EXPECT_FALSE(connection.GetFile("/a.ini", temp.Path() + "a.ini"));
    // Open succeeds with nobody listening; the refusal shows up only in GetFile.
    ASSERT_TRUE(connection.Open("127.0.0.1:" + std::to_string(port)));
    EXPECT_FALSE(connection.GetFile("/a.ini", temp.Path() + "a.ini"));
    connection.Close();
    // A second Close must do no harm.
    connection.Close();
    EXPECT_FALSE(Exists(temp.Path() + "a.ini"));
}

TEST(GetFileTest, OpenLogsTheServerName) {
    DimeLogCapture log;
    UpdateServerConnection connection;
    EXPECT_TRUE(connection.Open("updates.example.org"));
    EXPECT_FALSE(connection.Open("bad host"));
    // The lines are compared whole, so new wording in the log needs the same change here.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Successed to connect to server updates.example.org.",
                                                     "Failed to connect to server bad host."}));
}

} // namespace
