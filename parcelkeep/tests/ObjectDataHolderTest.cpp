/*
 * Drives ObjectRequest and ObjectResponse through Write and Read and checks the XML text, the
 * return code, the last error and the log lines that result. The round-trip tests write with one
 * object, hand its GetDataHolder text to a second one and read there, so nothing carries over
 * except the document. FaultyRequest and RefusingData make chosen steps return 0, and what has
 * changed by then shows the order in which Write and Read work. A LogCapture has to exist before
 * the call under test, as it collects only while it lives.
 */
#include "support/LogCapture.h"

#include <parcelkeep/ObjectData.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Items = std::vector<std::string>;

// Write puts this in front of the root element, CRLF included, so expected documents start with
// it. Input documents may leave it out, as several tests here do.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// A request whose wrap and unwrap steps can be made to fail.
class FaultyRequest : public ObjectRequest {
public:
    using ObjectRequest::ObjectRequest;
    // failBody covers both OnWrite overloads and OnRead. All start false, and a test sets just the
    // one it needs.
    bool failHeaderWrite = false, failHeaderRead = false, failBody = false;

protected:
    int OnBeforeWrite(CMarkup* xml) override {
        return failHeaderWrite ? 0 : ObjectRequest::OnBeforeWrite(xml);
    }
    int OnBeforeRead(CMarkup* xml) override { return failHeaderRead ? 0 : ObjectRequest::OnBeforeRead(xml); }
    // Returns before the base class runs, so a refused write adds no item to the markup.
    int OnWrite(CMarkup* xml, const Items& items) override {
        return failBody ? 0 : ObjectRequest::OnWrite(xml, items);
    }
    int OnWrite(CMarkup* xml, const std::string& item) override {
        return failBody ? 0 : ObjectRequest::OnWrite(xml, item);
    }
    // Fails only after the base class has appended its items, so a test can see a failure that has
    // already changed the caller's list.
    int OnRead(CMarkup* xml, Items& items) override {
        ObjectRequest::OnRead(xml, items);
        return failBody ? 0 : 1;
    }
};

// An item set that refuses to write.
class RefusingData : public ObjectData {
public:
    using ObjectData::ObjectData;
    int Write(CMarkup*) override { return 0; }
};

// The type and the store become attributes of Body. Each item gets its own Object with a CDATA
// section, which is why <b> appears unescaped.
TEST(ObjectDataHolderTest, WritesDeclarationHeaderAndCDataBody) {
    ObjectRequest request("Fetch", "S1");
    request.SetDataStoreID("store-7");
    ASSERT_EQ(request.Write(Items{"a", "<b>"}, 42), 1);
    EXPECT_EQ(request.GetDataHolder(),
              kDeclaration + "<Request Name=\"Fetch\"><SessionID>S1</SessionID>"
                             "<Body Type=\"42\" Store=\"store-7\"><Object><![CDATA[a]]></Object>"
                             "<Object><![CDATA[<b>]]></Object></Body></Request>");
}

TEST(ObjectDataHolderTest, ItemsRoundTripUnchanged) {
    // Each item strains the encoding: ]]> would end a CDATA section early, markup must not be
    // parsed or unescaped, a lone CR is open to line-end normalisation, \xff is never valid UTF-8,
    // and the empty item must still count as one.
    const Items items{
        "plain", "x ]]> y", "<tag attr=\"1\">&amp;</tag>", "cr\rlf\ncrlf\r\n", "\xe4\xb8\xad\xff", ""};
    ObjectRequest writer("Round", "S");
    writer.SetDataStoreID("st");
    ASSERT_EQ(writer.Write(items, 3), 1);
    ObjectRequest reader(writer.GetDataHolder());
    Items read;
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_EQ(read, items);
    EXPECT_EQ(reader.GetObjectType(), 3);
    EXPECT_EQ(reader.GetDataStoreID(), "st");
    EXPECT_EQ(reader.GetName(), "Round");
    EXPECT_EQ(reader.GetSessionID(), "S");
}

// An item set that holds a single item and a list at once.
class BothData : public ObjectData {
public:
    // The base constructor fills the list, then singleData is set on top, which gives Write two
    // sources to choose from.
    BothData() : ObjectData(Items{"l1", "l2"}, 9, "set-store") { singleData = "single"; }
};

TEST(ObjectDataHolderTest, SingleDataIsTheOnlyItemWritten) {
    ObjectRequest request("R");
    // 5 belongs to the envelope and 9 to the item set. The written Body carries 9, which the
    // reader reports, while request still answers 5.
    request.SetObjectType(5);
    BothData data;
    ASSERT_EQ(request.Write(&data), 1);
    EXPECT_EQ(request.GetObjectType(), 5) << "writing an item set keeps the envelope's own type";
    Items read;
    ObjectRequest reader(request.GetDataHolder());
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_EQ(read, Items{"single"});
    EXPECT_EQ(reader.GetObjectType(), 9);
    EXPECT_EQ(reader.GetDataStoreID(), "set-store");
}

// A single empty string reads back as no items at all, unlike an empty string inside a list, which
// ItemsRoundTripUnchanged gets back.
TEST(ObjectDataHolderTest, EmptyItemWritesABodyWithoutObjects) {
    ObjectRequest request("R");
    ASSERT_EQ(request.Write(std::string(), 4), 1);
    EXPECT_NE(request.GetDataHolder().find("<Body Type=\"4\" Store=\"\"/>"), std::string::npos)
        << request.GetDataHolder();
    Items read;
    ObjectRequest reader(request.GetDataHolder());
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(reader.GetObjectType(), 4);
}

TEST(ObjectDataHolderTest, ReadAppendsToTheCallersList) {
    ObjectRequest request("R");
    request.Write(Items{"c", "d"}, 1);
    Items read{"a", "b"};
    ObjectRequest reader(request.GetDataHolder());
    ASSERT_EQ(reader.Read(read), 1);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    EXPECT_EQ(read, (Items{"a", "b", "c", "d"}));
}

TEST(ObjectDataHolderTest, DocumentWithoutBodyReadsNoItems) {
    // The std::string matters: it selects the constructor that takes a document, while a bare
    // literal, as in request("R"), gives the name.
    ObjectRequest reader(std::string("<Request Name=\"N\"><SessionID>s</SessionID></Request>"));
    Items read;
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(reader.GetObjectType(), -1);
    EXPECT_EQ(reader.GetDataStoreID(), "");
}

// A Body without a Type gives 0, whereas a document without a Body leaves -1. Digits after other
// text do not count, so ab12 is 0, and a value too large for int stops at 2147483647.
TEST(ObjectDataHolderTest, TypeAttributeReadsItsLeadingDigits) {
    const std::pair<const char*, int> cases[] = {{"Type=\"12ab\"", 12},
                                                 {"Type=\"ab12\"", 0},
                                                 {"", 0},
                                                 {"Type=\"-7\"", -7},
                                                 {"Type=\"99999999999\"", 2147483647}};
    for (const auto& [attribute, expected] : cases) {
        ObjectRequest reader("<Request Name=\"N\"><SessionID/><Body " + std::string(attribute) +
                             "><Object>x</Object></Body></Request>");
        Items read;
        ASSERT_EQ(reader.Read(read), 1) << attribute;
        EXPECT_EQ(reader.GetObjectType(), expected) << attribute;
        EXPECT_EQ(read, Items{"x"});
    }
}

// The type is already 8 when the header step refuses, so Write sets it first. The document is
// replaced only later, hence "before" survives.
TEST(ObjectDataHolderTest, RefusedHeaderWriteChangesOnlyTheType) {
    support::LogCapture log;
    FaultyRequest request("R");
    request.failHeaderWrite = true;
    request.SetDataHolder("before");
    EXPECT_EQ(request.Write(Items{"a", "b", "c"}, 8), 0);
    EXPECT_EQ(request.GetObjectType(), 8);
    EXPECT_EQ(request.GetDataHolder(), "before");
    EXPECT_EQ(request.GetLastError(), "");
    EXPECT_TRUE(log.Lines().empty());
}

// A refused header shows only in the return value; a failed unwrap of the items also leaves an
// error text and a log line.
TEST(ObjectDataHolderTest, RefusedHeaderReadGivesZeroWithoutText) {
    support::LogCapture log;
    ObjectRequest source("R");
    source.Write(Items{"a"}, 1);
    FaultyRequest reader(source.GetDataHolder());
    reader.failHeaderRead = true;
    Items read;
    EXPECT_EQ(reader.Read(read), 0);
    EXPECT_EQ(reader.GetLastError(), "");
    EXPECT_TRUE(log.Lines().empty());
}

std::string longText(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(ObjectDataHolderTest, FailedWrapsKeepAndLogTheirTexts) {
    const std::string item = "%s%n " + longText(300); // format characters in the item are no format
    FaultyRequest request("R");
    request.failBody = true;
    request.SetDataHolder("before");
    // Texts are cut at 254 characters. The prefix up to the item takes 33, so 221 of the long
    // item's 305 characters remain. A list is reported by its size, not its contents.
    struct Case {
        std::function<int()> wrap;
        std::string text;
    } cases[] = {
        {[&] { return request.Write(std::string("small"), 5); }, "Failed to wrap '5' type of data: small"},
        {[&] { return request.Write(item, 5); }, ("Failed to wrap '5' type of data: " + item).substr(0, 254)},
        {[&] {
             return request.Write(Items{"a", "b", "c"}, 6);
         },
         "Failed to wrap '6' type of data set: count[3]"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so Lines holds that case's message alone.
        support::LogCapture log;
        EXPECT_EQ(c.wrap(), 0);
        EXPECT_EQ(request.GetLastError(), c.text);
        // LogCapture puts the priority in front of messages not logged at info, so a match on the
        // bare text also proves the info level.
        EXPECT_EQ(log.Lines(), Items{c.text});
        EXPECT_EQ(request.GetDataHolder(), "before");
    }
}

// Unlike the failed wraps above, a refusing item set does replace the document, leaving the header
// without a Body. The message names the set's type, 11.
TEST(ObjectDataHolderTest, RefusedItemSetStillSetsTheDocument) {
    support::LogCapture log;
    ObjectRequest request("R");
    RefusingData data("x", 11, "s");
    EXPECT_EQ(request.Write(&data), 0);
    EXPECT_EQ(request.GetLastError(), "Failed to wrap '11' type of data");
    EXPECT_EQ(log.Lines(), Items{"Failed to wrap '11' type of data"});
    EXPECT_EQ(request.GetDataHolder(), kDeclaration + "<Request Name=\"R\"><SessionID/></Request>");
    EXPECT_EQ(request.Write(nullptr), 0);
}

TEST(ObjectDataHolderTest, TextThatIsNotXmlFailsToLoadAndIsNotLogged) {
    support::LogCapture log;
    // 8 + 400 characters make the 408 bytes in the log line. The error text keeps 234 of them, as
    // its prefix takes 20 of the 254 allowed.
    const std::string document = "not xml " + longText(400);
    ObjectResponse response(document);
    Items read;
    EXPECT_EQ(response.Read(read), 0);
    const std::string expected = "Failed to load xml: " + document.substr(0, 234);
    EXPECT_EQ(response.GetLastError(), expected);
    EXPECT_EQ(log.Lines(), Items{"Failed to load xml: [document of 408 bytes not logged]"})
        << "the document may carry a session identifier: only its size is logged";
}

// Text before the root and a second root are both refused with the same error as text that is no
// XML at all.
TEST(ObjectDataHolderTest, TextBesideTheRootIsNotADocument) {
    for (const std::string document :
         {"Service unavailable<br/>", "<Request Name=\"a\"/><Request Name=\"b\"/>"}) {
        ObjectResponse response(document);
        Items read;
        EXPECT_EQ(response.Read(read), 0) << document;
        EXPECT_EQ(response.GetLastError(), "Failed to load xml: " + document);
    }
}

// Only whitespace between elements is dropped. Inside CDATA it is data, so the CRLF in the first
// item and the single space of the second come back.
TEST(ObjectDataHolderTest, LineBreaksAndIndentationBetweenElementsAreIgnored) {
    const std::string document =
        kDeclaration +
        "<Request Name=\"N\">\r\n\t<SessionID>s</SessionID>\r\n\t<Body Type=\"3\" Store=\"st\">"
        "\r\n\t\t<Object><![CDATA[a\r\nb]]></Object>\n\t\t<Object><![CDATA[ ]]></Object>\r\n"
        "\t</Body>\r\n</Request>\r\n";
    ObjectRequest reader(document);
    Items read;
    ASSERT_EQ(reader.Read(read), 1);
    EXPECT_EQ(read, (Items{"a\r\nb", " "}));
    EXPECT_EQ(reader.GetSessionID(), "s");
    EXPECT_EQ(reader.GetObjectType(), 3);
    EXPECT_EQ(reader.GetDataStoreID(), "st");
}

TEST(ObjectDataHolderTest, FailedUnwrapCountsTheCallersEntries) {
    support::LogCapture log;
    ObjectRequest source("R");
    source.Write(Items{"x", "y"}, 3);
    FaultyRequest reader(source.GetDataHolder());
    reader.failBody = true;
    // The reported count is the list's size after the read, 1 + 2 = 3, not the number of items
    // read. The quoted '3' is the type from the Body.
    Items read{"old"};
    EXPECT_EQ(reader.Read(read), 0);
    EXPECT_EQ(reader.GetLastError(), "Failed to unwrap '3' type of data set: count[3]");
    EXPECT_EQ(read, (Items{"old", "x", "y"})) << "what was appended before the failure stays";
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Works on the text without parsing it, so the root must be spelled with exactly one space before
// Name. The value ends at the last quote of the first run of quotes: a""b gives a" and a"""b gives
// a"". Without a closing quote it runs to the end of the text. On 0 the caller's string is left
// alone.
TEST(ObjectDataHolderTest, GetNameScansTheRawDocument) {
    const struct {
        const char* document;
        int result;
        const char* name;
    } cases[] = {
        {"<Request Name=\"Abc\"><SessionID/></Request>", 1, "Abc"},
        {"<Response Name=\"Abc\"/>", 0, "unchanged"},
        {"<Request  Name=\"Abc\"/>", 0, "unchanged"},
        {"x<Request Name=\"a\"\"b\" y=\"z\"/>", 1, "a\""},
        {"<Request Name=\"a\"\"\"b\"/>", 1, "a\"\""},
        {"<Request Name=\"open", 1, "open"},
        {"<Request Name=\"\"/>", 1, ""},
    };
    for (const auto& c : cases) {
        std::string name = "unchanged";
        EXPECT_EQ(ObjectDataHolder::GetName(name, c.document), c.result) << c.document;
        EXPECT_EQ(name, c.name) << c.document;
    }
}

} // namespace
