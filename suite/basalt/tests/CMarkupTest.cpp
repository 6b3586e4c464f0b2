/*
 * Drives CMarkup through its public calls: building a document, refusing malformed ones, moving
 * the three positions, inserting at them and setting attributes. The parameterised suite writes
 * each text with one CMarkup and reads it back with another, once as CDATA and once as plain text.
 */
#include <basalt/CMarkup.h>

#include <gtest/gtest.h>

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

TEST(CMarkupTest, WriterStartsFromTheDeclarationAlone) {
    CMarkup xml;
    EXPECT_TRUE(xml.SetDoc(kDeclaration));
    ASSERT_TRUE(xml.AddElem("Request"));
    xml.SetAttrib("Name", "a&b\"c");
    // Without this step SessionID would be added beside Request instead of inside it.
    xml.IntoElem();
    xml.AddElem("SessionID", "<s>");
    xml.AddElem("Count", 42);
    xml.OutOfElem();
    EXPECT_EQ(xml.GetDoc(), kDeclaration + "<Request Name=\"a&amp;b&quot;c\"><SessionID>&lt;s&gt;</SessionID>"
                                           "<Count>42</Count></Request>");
}

TEST(CMarkupTest, RejectsTextsThatAreNotWellFormed) {
    CMarkup xml;
    // These cover an empty text, words outside the root, unclosed and mismatched tags, two roots,
    // top-level CDATA and a late declaration. The last two hold a vertical tab and a form feed,
    // which are not white space in XML.
    for (const char* text : {"", "hello world", "<a>", "<a></b>", "<?xml version=\"1.0\"?>junk", "<a/><b/>",
                             "error <b>x</b>", "<a/>trailing", "<![CDATA[x]]><a/>",
                             "<a/><?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>\v\v", "<a/>\f"})
        EXPECT_FALSE(xml.SetDoc(text)) << text;
    for (const char* text : {"<a/>", "<?xml version=\"1.0\"?>\r\n<a>t</a>\r\n", "<!-- c --><a/><?pi x?>\n"})
        EXPECT_TRUE(xml.SetDoc(text)) << text;
}

TEST(CMarkupTest, FindElemSearchesAfterMainAndClearsChild) {
    CMarkup xml("<r><a/><b><c/></b><a x=\"2\"/></r>");
    ASSERT_TRUE(xml.FindElem());
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("a"));
    // The search starts after the first a and passes over b, so it lands on the a that has the
    // attribute.
    EXPECT_TRUE(xml.FindElem("a"));
    EXPECT_EQ(xml.GetAttrib("x"), "2");
    EXPECT_FALSE(xml.FindElem("a"));
    EXPECT_EQ(xml.GetAttrib("x"), "2") << "a failed search leaves main in place";
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem("r"));
    ASSERT_TRUE(xml.FindChildElem("b"));
    EXPECT_FALSE(xml.FindChildElem("b")) << "the child search goes on after the current child";
    // The failed search left child on b, so the element found here is the second a.
    EXPECT_TRUE(xml.FindChildElem()) << "an empty name matches any element";
}

TEST(CMarkupTest, IntoAndOutOfElemMoveThePositions) {
    CMarkup xml("<r><a><x>1</x></a><b>2</b></r>");
    EXPECT_FALSE(xml.IntoElem()) << "no main yet";
    EXPECT_FALSE(xml.OutOfElem()) << "already at the top";
    xml.FindElem();
    xml.FindChildElem("a");
    xml.IntoElem(); // main is a
    // After IntoElem main is a and there is no child, so the search starts at the first child of
    // a.
    EXPECT_TRUE(xml.FindChildElem("x"));
    EXPECT_EQ(xml.GetChildData(), "1");
    xml.OutOfElem(); // main is r, child is a
    EXPECT_TRUE(xml.FindChildElem("b")) << "searching goes on after the former main";
    EXPECT_EQ(xml.GetChildData(), "2");
}

TEST(CMarkupTest, AddChildElemInsertsAfterTheChildPosition) {
    CMarkup xml("<r><a/><c/></r>");
    xml.FindElem();
    xml.FindChildElem("a");
    xml.AddChildElem("b", "t");
    // The previous call moved child to b, so b2 lands between b and c rather than directly after
    // a.
    xml.AddChildElem("b2");
    EXPECT_EQ(xml.GetDoc(), "<r><a/><b>t</b><b2/><c/></r>");
    CMarkup empty;
    EXPECT_FALSE(empty.AddChildElem("x")) << "no main";
}

TEST(CMarkupTest, IntegerAttributesAreDecimal) {
    CMarkup xml("<r/>");
    xml.FindElem();
    xml.SetAttrib("Type", -17);
    // Must replace the first value, not add a second Type attribute.
    xml.SetAttrib("Type", 12);
    EXPECT_EQ(xml.GetAttrib("Type"), "12");
    EXPECT_EQ(xml.GetAttrib("Missing"), "");
}

// Item texts come back byte for byte through a CDATA child, whatever they hold.
class CMarkupRoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(CMarkupRoundTripTest, CDataTextRoundTripsByteForByte) {
    // The declaration alone is a valid start; Body then becomes the root and main, which
    // AddChildElem needs.
    CMarkup writer(kDeclaration);
    writer.AddElem("Body");
    writer.AddChildElem("Object", GetParam(), CMarkup::MNF_WITHCDATA);
    CMarkup reader;
    ASSERT_TRUE(reader.SetDoc(writer.GetDoc()));
    reader.FindElem("Body");
    ASSERT_TRUE(reader.FindChildElem("Object"));
    EXPECT_EQ(reader.GetChildData(), GetParam());
}

TEST_P(CMarkupRoundTripTest, PlainTextRoundTripsByteForByte) {
    CMarkup writer("<r/>");
    writer.FindElem();
    writer.AddChildElem("t", GetParam());
    // The plain text is escaped on output and resolved again by this parse, so markup characters
    // must survive both steps.
    CMarkup reader(writer.GetDoc());
    reader.FindElem();
    reader.FindChildElem("t");
    EXPECT_EQ(reader.GetChildData(), GetParam());
}

// Each text strains a different step: ]]> cannot stand inside one CDATA section and has to be
// split and rejoined, CR and CRLF would change under end-of-line normalisation, blank-only texts
// could be dropped by the parser, and the bytes ff fe are not valid UTF-8 yet must come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, CMarkupRoundTripTest,
                         testing::Values("plain", "<a href=\"x\">&amp;</a>", "end ]]> of cdata", "]]>]]>",
                                         "cr\rlf\ncrlf\r\n", "\r\n", "  ",
                                         "caf\xc3\xa9 \xe4\xb8\xad \xff\xfe", "'quotes\" & tabs\t"));

} // namespace
