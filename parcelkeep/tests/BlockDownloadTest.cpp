/*
 * Runs the block-wise download end to end: a real client talks over HTTP to a loopback gateway
 * whose handler passes each body to a BlockDownloadResponder. The usual path is begin, which
 * yields a task identifier, then repeated part calls until a block is empty, then end. The helpers
 * build a new client for each step, so the identifier is what links the steps and the reading
 * position has to live in the responder. The last test calls the responder directly, without a
 * gateway.
 */
#include "support/GatewayFixture.h"

#include <parcelkeep/BlockDownloadClient.h>
#include <parcelkeep/BlockDownloadResponder.h>
#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/ObjectRequest.h>

#include <memory>
#include <regex>
#include <set>
#include <thread>

namespace {

using Items = std::vector<std::string>;

// A gateway over ten records "record-0" .. "record-9": the query "all" selects them, any other fails.
// Requests the responder leaves alone get status -254.
class BlockDownloadTest : public support::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        WriteIni("Mode=0\r\n");
        // The handler is registered before StartGateway, so the first request already finds it.
        gateway.http.Post("/gwsvc/portal.aspx",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              std::string answer;
                              if (!responder.Answer(request.body, answer)) {
                                  ObjectResponse other("Other", -254);
                                  // Write has to run before GetDataHolder, because the constructor
                                  // sets the status and name but builds no document. Items{} picks
                                  // the overload for a list of items.
                                  other.Write(Items{}, 0);
                                  answer = other.GetDataHolder();
                              }
                              response.set_content(answer, "text/xml");
                          });
        StartGateway();
    }

    // The return value decides whether the query succeeded; result is set to 10 even for a query
    // that is refused.
    static bool count(const std::string& query, int& result) {
        result = 10;
        return query == "all";
    }
    static bool download(const ObjectRequest&, const Items& items, Items& records) {
        // The empty check comes first because front() on an empty vector is undefined.
        if (items.empty() || items.front() != "all")
            return false;
        for (int i = 0; i < 10; ++i)
            records.push_back("record-" + std::to_string(i));
        return true;
    }

    // A QueryCount request written with exactly `items`, as no well-behaved client sends it.
    std::unique_ptr<ObjectResponse> rawQueryCount(const Items& items) {
        ObjectRequest request("QueryCount", "s");
        request.SetDataStoreID("store-1");
        request.Write(items, 5);
        // Create returns a QueryCountResponse for this name, whose header reader insists on Count.
        // A plain ObjectResponse would accept the gateway's -254 answer and hide what the test
        // looks for.
        std::unique_ptr<ObjectResponse> response(ObjectResponse::Create("QueryCount"));
        Items answerItems;
        std::string error;
        HttpRequestClient(&request).Send(response.get(), answerItems, error);
        return response;
    }
    // The steps of the block-wise download, each through a client of its own, as separate programs would.
    std::string begin() {
        BlockDownloadClient client("store-1", 5);
        EXPECT_TRUE(client.BeginDownload("all")) << client.LastError();
        return client.TaskID();
    }
    // Fetches one block through a client that knows nothing but the task identifier. The checks on
    // status, name and store run for each block, including empty ones, so an empty block still has
    // to be a proper answer.
    Items part(const std::string& taskId, int fetchCount, int* objectType = nullptr) {
        BlockDownloadClient client("store-1", 5);
        client.SetTaskID(taskId);
        Items block;
        EXPECT_TRUE(client.DownloadPart(fetchCount, block)) << client.LastError();
        const ObjectResponse* response = client.LastResponse();
        EXPECT_EQ(response->GetStatus(), 0);
        EXPECT_EQ(response->GetName(), "DownloadPart");
        EXPECT_EQ(response->GetDataStoreID(), "store-1");
        if (objectType)
            *objectType = response->GetObjectType();
        return block;
    }
    // Returns the status the server gave rather than the result of EndDownload, so tests can check
    // it for unknown tasks as well.
    int end(const std::string& taskId) {
        BlockDownloadClient client("store-1", 5);
        client.SetTaskID(taskId);
        client.EndDownload();
        return client.LastResponse()->GetStatus();
    }

    // Googletest builds a new fixture for each test, so each starts with a responder of its own
    // and no tasks.
    BlockDownloadResponder responder{count, download};
};

// The range is half open: records(8, 10) gives "record-8" and "record-9".
Items records(int from, int to) {
    Items result;
    for (int i = from; i < to; ++i)
        result.push_back("record-" + std::to_string(i));
    return result;
}

TEST_F(BlockDownloadTest, QueryCountAnswersTheNumberOfRecords) {
    BlockDownloadClient client("store-1", 5);
    int count = 0;
    ASSERT_TRUE(client.QueryCount("all", count)) << client.LastError();
    EXPECT_EQ(count, 10);
    EXPECT_EQ(client.LastResponse()->GetStatus(), 0);
    EXPECT_EQ(client.LastResponse()->GetObjectType(), 5);
    // The count answer does not repeat the store, although the client was made with "store-1"; the
    // DownloadPart answers checked in part() do.
    EXPECT_EQ(client.LastResponse()->GetDataStoreID(), "");
}

TEST_F(BlockDownloadTest, WholeDownloadEndsAtTheFirstEmptyBlockAndDropsTheTask) {
    BlockDownloadClient client("store-1", 5);
    Items all;
    // Fetched by three, the ten records come as 3, 3, 3 and 1, and an empty block then ends the
    // loop.
    ASSERT_TRUE(client.DownloadAll("all", 3, all)) << client.LastError();
    EXPECT_EQ(all, records(0, 10));
    EXPECT_EQ(responder.TaskCount(), 0u);
}

TEST_F(BlockDownloadTest, FailedStepSaysWhichAndWhy) {
    BlockDownloadClient client("store-1", 5);
    Items all;
    EXPECT_FALSE(client.DownloadAll("broken", 3, all));
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(client.LastError().rfind("BeginDownload failed: status ", 0), 0u) << client.LastError();
    EXPECT_TRUE(all.empty());
}

TEST_F(BlockDownloadTest, QueryWithoutItemsOrFailingIsLeftToTheProgram) {
    // Both queries make the responder decline, one for having no item and the other because
    // count() refuses it, so the gateway's -254 answer goes out. That answer lacks Count, and the
    // client reports -244 in its place.
    for (const Items& query : {Items{}, Items{"broken"}}) {
        auto answer = rawQueryCount(query);
        EXPECT_EQ(answer->GetStatus(), -244) << "the program's own answer (-254) carries no Count";
        // The status was replaced in the object, but the document it received still shows what the
        // gateway sent.
        EXPECT_EQ(answer->GetDataHolder().find("<Status>-254</Status>") != std::string::npos, true);
    }
}

TEST_F(BlockDownloadTest, TenRecordsFetchedByFourComeAsFourFourTwoThenNothing) {
    const std::string task = begin();
    // The identifier is a random (version 4) UUID in braces with upper-case digits: the 4 is the
    // version digit and the 8, 9, A or B after the next dash is the variant.
    EXPECT_TRUE(std::regex_match(
        task, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")))
        << task;
    int type = 0;
    EXPECT_EQ(part(task, 4, &type), records(0, 4));
    EXPECT_EQ(type, 5);
    EXPECT_EQ(part(task, 4), records(4, 8));
    EXPECT_EQ(part(task, 4), records(8, 10));
    EXPECT_TRUE(part(task, 4).empty());
    // Asking again past the end stays an empty block with status 0 and is not an error.
    EXPECT_TRUE(part(task, 4).empty());
    EXPECT_EQ(end(task), 0);
    EXPECT_EQ(responder.TaskCount(), 0u);
}

TEST_F(BlockDownloadTest, FetchCountOfZeroOrLessLeavesThePositionAlone) {
    const std::string task = begin();
    EXPECT_TRUE(part(task, 0).empty());
    EXPECT_TRUE(part(task, -3).empty());
    // Records 0 and 1 arrive here, which shows that neither call above moved the position.
    EXPECT_EQ(part(task, 2), records(0, 2));
}

TEST_F(BlockDownloadTest, TwoTasksAreIndependent) {
    const std::string first = begin(), second = begin();
    EXPECT_NE(first, second);
    EXPECT_EQ(part(first, 3), records(0, 3));
    // This fetch falls between the two of the first task. With a shared position the next line
    // would get records from 8 on instead of 3 to 5.
    EXPECT_EQ(part(second, 5), records(0, 5));
    EXPECT_EQ(part(first, 3), records(3, 6));
}

TEST_F(BlockDownloadTest, EndedAndUnknownTasksGiveEmptyBlocks) {
    const std::string task = begin();
    EXPECT_EQ(end(task), 0);
    // An ended task and one that never existed look the same to a client: fetching gives status 0
    // with no records, and ending gives status 0. The status alone therefore can't tell a finished
    // download from a lost task.
    EXPECT_TRUE(part(task, 4).empty());
    EXPECT_TRUE(part("{00000000-0000-0000-0000-000000000000}", 4).empty());
    EXPECT_EQ(end("{no-such-task}"), 0);
}

TEST_F(BlockDownloadTest, ManyClientsMakeFetchAndEndTasksAtOnce) {
    std::vector<std::thread> clients;
    // One set for each thread, so the inserts need no lock; the shared error counter is atomic
    // instead.
    std::vector<std::set<std::string>> seen(6);
    std::atomic<int> wrong{0};
    for (int c = 0; c < 6; ++c)
        clients.emplace_back([&, c] {
            for (int round = 0; round < 8; ++round) {
                const std::string task = begin();
                seen[c].insert(task);
                Items all;
                // Fetches inside the condition and stops at the first empty block, so ten records
                // by three take five fetches.
                for (Items block; !(block = part(task, 3)).empty();)
                    all.insert(all.end(), block.begin(), block.end());
                // If the records are wrong, end is skipped and the task stays open, so the final
                // TaskCount check fails as well.
                if (all != records(0, 10) || end(task) != 0)
                    ++wrong;
            }
        });
    // The sets may be read once all threads have been joined, not before.
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(wrong, 0);
    std::set<std::string> ids;
    for (const auto& s : seen)
        ids.insert(s.begin(), s.end());
    // Six clients times eight rounds make 48 tasks; a repeated identifier would shrink the merged
    // set.
    EXPECT_EQ(ids.size(), 48u) << "every task got its own identifier";
    EXPECT_EQ(responder.TaskCount(), 0u);
}

TEST(BlockDownloadResponderTest, DocumentsOutsideTheBlockDownloadAreLeftToTheProgram) {
    // The count succeeds and the download fails, so the BeginDownload request below is declined
    // because of its download and not its query.
    BlockDownloadResponder responder([](const std::string&, int&) { return true; },
                                     [](const ObjectRequest&, const Items&, Items&) { return false; });
    ObjectRequest plain("Download", "s");
    plain.Write(Items{"all"}, 1);
    ObjectRequest begin("BeginDownload", "s");
    begin.Write(Items{"all"}, 1);
    std::string answer = "unchanged";
    EXPECT_FALSE(responder.Answer(plain.GetDataHolder(), answer));
    EXPECT_FALSE(responder.Answer("not a document", answer));
    // The start of this text looks like a proper DownloadPart request, but the markup breaks off
    // after it.
    EXPECT_FALSE(responder.Answer("<Request Name=\"DownloadPart\"><broken", answer));
    EXPECT_FALSE(responder.Answer(begin.GetDataHolder(), answer)) << "its download failed";
    // A declined document must leave the caller's answer alone, since the program then writes its
    // own.
    EXPECT_EQ(answer, "unchanged");
    EXPECT_EQ(responder.TaskCount(), 0u);
}

} // namespace
