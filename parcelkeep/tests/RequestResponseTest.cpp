/*
 * Checks the header that each request and response type adds between the root element and the
 * Body. A table of layouts is written, compared as text and read back through a second object of
 * the same type; the later tests feed handmade documents to find out which elements are required,
 * which have defaults and how far their order matters. Reading goes forward through the header and
 * then on to the Body, so an element placed too early is missed. Status codes with standard
 * messages and copying are covered at the end.
 */
#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/QueryCountResponse.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Items = std::vector<std::string>;

// Serves in two ways: as the text a writer must produce for item "item", type 3 and store "st",
// and as a ready Body for handmade documents.
const std::string kBody = "<Body Type=\"3\" Store=\"st\"><Object><![CDATA[item]]></Object></Body>";

// Cuts out the part from the root tag up to the Body, which leaves the XML declaration and the
// items out of the comparison.
std::string header(const std::string& document) {
    std::size_t start = document.find("<Request");
    // If there is no Body, find gives npos and the result runs to the end of the text.
    std::size_t end = document.find("<Body");
    return document.substr(start, end - start);
}

// One document kind: how to fill it for writing, the header it writes, and a check of a read copy.
struct Layout {
    // Shown by SCOPED_TRACE, so a failure in the shared loop names its row.
    const char* kind;
    // Returns a new object that the caller owns; the loop puts it into a unique_ptr at once. The
    // same holds for makeReader.
    std::function<ObjectDataHolder*()> makeFilled;
    std::function<ObjectDataHolder*(const std::string&)> makeReader;
    // The exact text expected from header(), so the order of the elements is part of the check.
    std::string header;
    // Casts down with static_cast, which is valid only because makeReader in the same row creates
    // that very type.
    std::function<void(ObjectDataHolder&)> check;
};

// Responses are written with a Request root as well. Markup characters in header texts are
// escaped, S<1> becoming S&lt;1&gt;. ObjectResponse("P", -255) has no text of its own and gets the
// standard message, while status 0 without a text gives an empty Description.
TEST(RequestResponseTest, EveryDocumentWritesAndReadsItsHeaderLayout) {
    const Layout layouts[] = {
        {"ObjectRequest", [] { return new ObjectRequest("Q", "S<1>"); },
         [](const std::string& d) { return new ObjectRequest(d); },
         "<Request Name=\"Q\"><SessionID>S&lt;1&gt;</SessionID>",
         [](ObjectDataHolder& h) { EXPECT_EQ(static_cast<ObjectRequest&>(h).GetSessionID(), "S<1>"); }},
        {"DownloadPartRequest",
         [] {
             auto* r = new DownloadPartRequest("DownloadPart", "S");
             r->SetTaskID("{T}");
             r->SetFetchCount(40);
             return r;
         },
         [](const std::string& d) { return new DownloadPartRequest(d); },
         "<Request "
         "Name=\"DownloadPart\"><SessionID>S</SessionID><TaskID>{T}</TaskID><FetchCount>40</FetchCount>",
         [](ObjectDataHolder& h) {
             auto& r = static_cast<DownloadPartRequest&>(h);
             EXPECT_EQ(r.GetSessionID(), "S");
             EXPECT_EQ(r.GetTaskID(), "{T}");
             EXPECT_EQ(r.GetFetchCount(), 40);
         }},
        {"EndDownloadRequest",
         [] {
             auto* r = new EndDownloadRequest("EndDownload", "S");
             r->SetTaskID("{T}");
             return r;
         },
         [](const std::string& d) { return new EndDownloadRequest(d); },
         "<Request Name=\"EndDownload\"><SessionID>S</SessionID><TaskID>{T}</TaskID>",
         [](ObjectDataHolder& h) { EXPECT_EQ(static_cast<EndDownloadRequest&>(h).GetTaskID(), "{T}"); }},
        {"ObjectResponse", [] { return new ObjectResponse("P", -255); },
         [](const std::string& d) { return new ObjectResponse(d); },
         "<Request Name=\"P\"><Status>-255</Status><Description>The session is invalid.</Description>",
         [](ObjectDataHolder& h) {
             auto& r = static_cast<ObjectResponse&>(h);
             EXPECT_EQ(r.GetStatus(), -255);
             EXPECT_EQ(r.GetStatusMsg(), "The session is invalid.");
         }},
        {"QueryCountResponse",
         [] {
             auto* r = new QueryCountResponse("QueryCount", 0);
             r->SetCount(1234);
             return r;
         },
         [](const std::string& d) { return new QueryCountResponse(d); },
         "<Request Name=\"QueryCount\"><Status>0</Status><Description/><Count>1234</Count>",
         [](ObjectDataHolder& h) {
             auto& r = static_cast<QueryCountResponse&>(h);
             EXPECT_EQ(r.GetStatus(), 0);
             EXPECT_EQ(r.GetCount(), 1234);
         }},
        {"BeginDownloadResponse",
         [] {
             auto* r = new BeginDownloadResponse("BeginDownload", 0, "ok");
             r->SetTaskID("{T}");
             return r;
         },
         [](const std::string& d) { return new BeginDownloadResponse(d); },
         "<Request "
         "Name=\"BeginDownload\"><Status>0</Status><Description>ok</Description><TaskID>{T}</TaskID>",
         [](ObjectDataHolder& h) {
             auto& r = static_cast<BeginDownloadResponse&>(h);
             EXPECT_EQ(r.GetStatusMsg(), "ok");
             EXPECT_EQ(r.GetTaskID(), "{T}");
         }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.kind);
        std::unique_ptr<ObjectDataHolder> writer(layout.makeFilled());
        // The store, item and type used here must match kBody, or the search for it below fails in
        // every row.
        writer->SetDataStoreID("st");
        ASSERT_EQ(writer->Write(std::string("item"), 3), 1);
        EXPECT_EQ(header(writer->GetDataHolder()), layout.header);
        EXPECT_NE(writer->GetDataHolder().find(kBody + "</Request>"), std::string::npos) << "Body comes last";
        // A second object reads the text, so the values that check sees can only come from the
        // document.
        std::unique_ptr<ObjectDataHolder> reader(layout.makeReader(writer->GetDataHolder()));
        Items items;
        ASSERT_EQ(reader->Read(items), 1);
        EXPECT_EQ(items, Items{"item"});
        EXPECT_EQ(reader->GetObjectType(), 3);
        layout.check(*reader);
    }
}

// The missing elements are, in turn, SessionID, TaskID and Count. In the last row TaskID is
// present but stands before Status, and the forward search does not find it.
TEST(RequestResponseTest, RequiredHeaderElementsRefuseTheDocument) {
    const std::pair<std::function<ObjectDataHolder*(const std::string&)>, std::string> cases[] = {
        {[](const std::string& d) { return new ObjectRequest(d); }, "<Request Name=\"n\"><TaskID/>"},
        {[](const std::string& d) { return new EndDownloadRequest(d); }, "<Request Name=\"n\"><SessionID/>"},
        {[](const std::string& d) { return new QueryCountResponse(d); },
         "<Request Name=\"n\"><Status>0</Status>"},
        {[](const std::string& d) { return new BeginDownloadResponse(d); },
         "<Request Name=\"n\"><TaskID>t</TaskID><Status>0</Status>"},
    };
    for (const auto& [make, head] : cases) {
        // The Body is complete in each case, so the 0 from Read is due to the header alone. Such a
        // refusal leaves no error text.
        std::unique_ptr<ObjectDataHolder> reader(make(head + kBody + "</Request>"));
        Items items;
        EXPECT_EQ(reader->Read(items), 0) << head;
        EXPECT_EQ(reader->GetLastError(), "") << head;
    }
}

// DownloadPartRequest reads on without a TaskID, although EndDownloadRequest refuses the same gap.
// A missing FetchCount gives 0 and a missing Status leaves -1.
TEST(RequestResponseTest, OptionalHeaderElementsKeepTheirDefaults) {
    DownloadPartRequest part("<Request Name=\"DownloadPart\"><SessionID>s</SessionID>" + kBody +
                             "</Request>");
    Items items;
    ASSERT_EQ(part.Read(items), 1);
    EXPECT_EQ(part.GetTaskID(), "");
    EXPECT_EQ(part.GetFetchCount(), 0);
    EXPECT_EQ(items, Items{"item"});

    ObjectResponse noStatus("<Request Name=\"n\">" + kBody + "</Request>");
    // Read appends, so items now holds an entry from each document; only the status matters from
    // here on.
    ASSERT_EQ(noStatus.Read(items), 1);
    EXPECT_EQ(noStatus.GetStatus(), -1);
}

TEST(RequestResponseTest, HeaderElementsAreFoundInOrderOnly) {
    // The search for Status passes over Description, and the search for Description then starts
    // behind Status and finds nothing.
    ObjectResponse swapped("<Request Name=\"n\"><Description>d</Description><Status>-3</Status>" + kBody +
                           "</Request>");
    Items items;
    ASSERT_EQ(swapped.Read(items), 1);
    EXPECT_EQ(swapped.GetStatus(), -3);
    EXPECT_EQ(swapped.GetStatusMsg(), "") << "a Description before the Status is not read";

    // Finding SessionID moves the position past the Body, so the Body counts as absent: Read still
    // gives 1, but with no items and the type at -1.
    ObjectRequest bodyFirst("<Request Name=\"n\">" + kBody + "<SessionID>s</SessionID></Request>");
    // Without this the item read from the first document would still be in the list, and the check
    // for an empty one would fail.
    items.clear();
    ASSERT_EQ(bodyFirst.Read(items), 1);
    EXPECT_TRUE(items.empty()) << "the Body is searched after the header elements";
    EXPECT_EQ(bodyFirst.GetObjectType(), -1);
}

// Reading stops at the first character that is not part of the number: 12abc gives 12 and "-255 x"
// gives -255. Text without leading digits, such as abc, gives 0 and does not make Read fail.
TEST(RequestResponseTest, NumbersReadTheirLeadingDigits) {
    DownloadPartRequest part(std::string(
        "<Request Name=\"n\"><SessionID/><TaskID>t</TaskID><FetchCount>12abc</FetchCount></Request>"));
    ObjectResponse response(
        std::string("<Request Name=\"n\"><Status>-255 x</Status><Description>d</Description></Request>"));
    QueryCountResponse count(
        std::string("<Request Name=\"n\"><Status>0</Status><Count>abc</Count></Request>"));
    Items items;
    ASSERT_EQ(part.Read(items), 1);
    ASSERT_EQ(response.Read(items), 1);
    ASSERT_EQ(count.Read(items), 1);
    EXPECT_EQ(part.GetFetchCount(), 12);
    EXPECT_EQ(response.GetStatus(), -255);
    EXPECT_EQ(count.GetCount(), 0);
}

TEST(RequestResponseTest, StandardStatusCodesCarryTheirMessages) {
    const std::pair<int, const char*> table[] = {
        {-256, "The request format is incorrect."},
        {-255, "The session is invalid."},
        {-254, "There is no request receiver."},
        {-253, "The user doesn't exist or the password is incorrect."},
        {-246, "The remote database failed to be accessed."},
    };
    for (const auto& [code, message] : table) {
        // A new response for each row, so a message cannot be left over from the row before.
        ObjectResponse response;
        response.SetStatusEx(code);
        EXPECT_EQ(response.GetStatus(), code);
        EXPECT_EQ(response.GetStatusMsg(), message);
        // -250 is not in the table: SetStatusEx takes the number and leaves the text, so the
        // message shown can belong to an earlier code.
        response.SetStatusEx(-250);
        EXPECT_EQ(response.GetStatus(), -250);
        EXPECT_EQ(response.GetStatusMsg(), message) << "another code keeps the message";
    }
    EXPECT_EQ(ObjectResponse("X", -255).GetStatusMsg(), "The session is invalid.");
    // A description passed to the constructor wins over the standard message for the code.
    EXPECT_EQ(ObjectResponse("X", -255, "mine").GetStatusMsg(), "mine");
    EXPECT_EQ(ObjectResponse().GetStatus(), -1);
}

// Empty texts become self-closed elements instead of being left out. ObjectRequest refuses a
// document without SessionID, so dropping the empty one would make its own output unreadable.
TEST(RequestResponseTest, EmptyHeaderTextsAreStillWritten) {
    ObjectRequest request("n");
    ObjectResponse response("n", 0);
    request.Write(Items{}, 1);
    response.Write(Items{}, 1);
    EXPECT_EQ(header(request.GetDataHolder()), "<Request Name=\"n\"><SessionID/>");
    EXPECT_EQ(header(response.GetDataHolder()), "<Request Name=\"n\"><Status>0</Status><Description/>");
}

TEST(RequestResponseTest, CopiesCarryEveryField) {
    DownloadPartRequest part("DownloadPart", "S");
    part.SetTaskID("t");
    part.SetFetchCount(3);
    part.SetDataStoreID("st");
    // Written before the copy is made, so that the document text and the type 4 set by Write are
    // there to be copied too.
    part.Write(std::string("x"), 4);
    DownloadPartRequest copy(part);
    EXPECT_EQ(copy.GetTaskID(), "t");
    EXPECT_EQ(copy.GetFetchCount(), 3);
    EXPECT_EQ(copy.GetSessionID(), "S");
    EXPECT_EQ(copy.GetDataHolder(), part.GetDataHolder());
    EXPECT_EQ(copy.GetObjectType(), 4);
    QueryCountResponse count("QueryCount", -254);
    count.SetCount(8);
    // Starts with default values, so the count and the message seen afterwards must come from the
    // assignment. The message is the standard one that the constructor chose for -254.
    QueryCountResponse assigned;
    assigned = count;
    EXPECT_EQ(assigned.GetCount(), 8);
    EXPECT_EQ(assigned.GetStatusMsg(), "There is no request receiver.");
}

} // namespace
