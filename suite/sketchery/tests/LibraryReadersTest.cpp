/*
 * Holds the two readers of the symbol library file to the same behaviour: ReadLibrary, which can
 * use the quick text scan, and ReadLibraryDocument. A test saves a library through the manager,
 * often alters its text, lets both readers take the file and compares success, error message and
 * the file their symbols save as. ScanLibrary is also called directly, to tell whether the text
 * scan manages alone or leaves the file to the document reader. A last test checks the number
 * formatting and parsing that such a round trip rests on.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>

#include "LibraryFile.h"
#include "LibraryScan.h"
#include "XmlFields.h"
#include "XmlWriter.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"
#include "support/SymbolFixtures.h"
#include "testsupport/TempFolder.h"

using fixtures::ReadAll;
using fixtures::WriteAll;

namespace {

constexpr int kVersion = CSymbolManager::kFileVersion;

// What a reader made of a file: whether it took it, its reason, and the file that the symbols save as.
struct Outcome {
    bool read = false;
    std::string error;
    std::string saved;
};

// Comparing the files that the symbols save as covers everything the writer writes, without
// comparing objects field by field. Saved stays empty when the read or the write failed.
Outcome Saved(bool read, const std::string& error, const sketchery::SymbolList& symbols,
              const testsupport::TempFolder& folder) {
    Outcome outcome{read, error, {}};
    const std::string copy = folder.File("saved.xml");
    std::string writeError;
    if (read && sketchery::WriteLibrary(copy, kVersion, symbols, writeError)) {
        outcome.saved = ReadAll(copy);
    }
    return outcome;
}

// Reads the file at path with both readers and expects the same outcome; returns ReadLibrary's.
Outcome ExpectBothReadersAgree(const std::string& path) {
    testsupport::TempFolder folder;
    sketchery::SymbolList fast, document;
    std::string fastError, documentError;
    const bool fastRead = sketchery::ReadLibrary(path, kVersion, fast, fastError);
    const bool documentRead = sketchery::ReadLibraryDocument(path, kVersion, document, documentError);
    // Both calls write the same saved.xml, which works because each reads its text back before the
    // next one overwrites it.
    const Outcome a = Saved(fastRead, fastError, fast, folder);
    const Outcome b = Saved(documentRead, documentError, document, folder);
    EXPECT_EQ(a.read, b.read);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.saved, b.saved);
    return a;
}

// Whether the text reader takes text by itself.
bool TextReaderReads(std::string text) {
    sketchery::SymbolList symbols;
    return sketchery::ScanLibrary(text.data(), text.size(), kVersion, 4, symbols);
}

class LibraryReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a single shared instance; releasing it first keeps symbols of an earlier
        // test out of this one. The folder, a member, is new for each test.
        CSymbolManager::Release();
        manager = CSymbolManager::Instance();
        manager->SetFilePath(folder.Path());
    }
    void TearDown() override { CSymbolManager::Release(); }

    std::string LibraryFile() const { return folder.File(CSymbolManager::kLibraryFileName); }

    // Saves count symbols of every object kind and returns the file's text.
    std::string SavedLibrary(unsigned count) {
        for (unsigned id = 1; id <= count; ++id) {
            CSymbol* symbol = fixtures::EveryKindSymbol(id, gSymbolInfo[id % kSymbolTypeCount].nType);
            // Odd ids get a name full of quotes, markup, control characters and bytes beyond
            // ASCII; even ids get the name that the variants below search for.
            symbol->SetName(id % 2 ? "q\" a' <b> & c\td\r\ne\x01\x1f \xe8\xb7\xaf ]]> $$" : "plain");
            // Only the last call saves, so the file is written once, with all symbols in it.
            EXPECT_TRUE(manager->AddSymbol(symbol, id == count));
        }
        return ReadAll(LibraryFile());
    }

    testsupport::TempFolder folder;
    CSymbolManager* manager = nullptr;
};

TEST_F(LibraryReadersTest, TheTextReaderReadsWhatTheWriterWrites) {
    const std::string written = SavedLibrary(3);
    EXPECT_TRUE(TextReaderReads(written));
    const Outcome outcome = ExpectBothReadersAgree(LibraryFile());
    EXPECT_TRUE(outcome.read);
    EXPECT_EQ(outcome.saved, written);
}

// Files in other forms than the writer's go to the document reader, which takes or refuses each of them
// as before.
TEST_F(LibraryReadersTest, OtherFormsAreReadOrRefusedAsTheDocumentReaderDoes) {
    const std::string good = SavedLibrary(2);
    // Changes the first match only. A pattern that is not found fails the test, as the variant
    // would otherwise be the good file again and prove nothing.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::string crlf;
    for (char c : good) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // The two variants with a zero byte state their lengths, 20 and 21, because a string made from
    // the bare literal would end at that byte.
    const std::string variants[] = {
        "\xEF\xBB\xBF" + good,
        crlf,
        replaced("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""),
        replaced("\t<Symbol id=\"2\"", "\t<!-- <Symbol id=\"9\"> -->\n\t<Symbol id=\"2\""),
        replaced("type=", "note='x' type="),
        replaced("width=\"300\"", "width = \"300\""),
        replaced("name=\"plain\"", "name=\"&#x41;&unknown;&#0;\""),
        replaced("name=\"plain\"", "name=\"plain\" name=\"twice\""),
        replaced("<Object kind=\"1\"", "<Object kind=\"1\" points=\"1,1 2,2\""),
        replaced("<Object kind=\"1\"", "<Object kind=\"1\" kind=\"2\""),
        replaced("</Object>", " </Object>"),
        replaced("</Object>", "<b/></Object>"),
        replaced("</Symbol>", "text</Symbol>"),
        replaced("</Symbol>", "</Symbol >"),
        replaced("</SymbolLibrary>", "</SymbolLibrary><more/>"),
        replaced("version=\"1\"", "version=\"0\""),
        replaced("version=\"1\"", "version=\"2\""),
        replaced("id=\"2\"", "id=\"1\""),
        replaced("points=\"", "points=\"x"),
        replaced("<Symbol id=\"2\"", std::string("<Symbol id=\"2\" a=\"\0\"", 20)),
        replaced("</SymbolLibrary>", std::string("</SymbolLibrary>\0junk", 21)),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SymbolLibrary version=\"1\" />\n",
        good.substr(0, good.size() / 2),
        "",
    };
    int refused = 0;
    for (const std::string& text : variants) {
        SCOPED_TRACE(text.substr(0, 300));
        WriteAll(LibraryFile(), text);
        refused += !ExpectBothReadersAgree(LibraryFile()).read;
    }
    // With 24 variants, 6 to 18 must be refused. Agreement alone would also hold if both readers
    // took everything or refused everything.
    EXPECT_GT(refused, 5);
    EXPECT_LT(refused, int(std::size(variants)) - 5);
}

TEST_F(LibraryReadersTest, EveryFuzzInputIsReadOrRefusedAsTheDocumentReaderDoes) {
    const std::filesystem::path corpus =
        std::filesystem::path(SUITE_SOURCE_DIR) / "fuzz/corpus/symbol_library";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        // Only agreement is checked, since an input may be good or bad.
        ExpectBothReadersAgree(entry.path().string());
        ++inputs;
    }
    // Keeps the test from passing on a nearly empty corpus folder.
    EXPECT_GT(inputs, 100);
}

// A library read on several threads keeps its order; damage in a later share of the text goes to the
// document reader, which names the symbol.
TEST_F(LibraryReadersTest, ALargeLibraryReadOnSeveralThreadsKeepsItsOrderAndItsDamage) {
    const std::string written = SavedLibrary(2000);
    // The size must pass 4 x 256 KiB = 1 MiB, so that the text is a large one for the scan below.
    ASSERT_GT(written.size(), 4u * 256 * 1024);
    sketchery::SymbolList symbols;
    std::string text = written;
    ASSERT_TRUE(sketchery::ScanLibrary(text.data(), text.size(), kVersion, 8, symbols));
    ASSERT_EQ(symbols.size(), 2000u);
    for (unsigned i = 0; i < symbols.size(); ++i) {
        // The ids were given as 1, 2, 3 and so on while saving, so id i + 1 at index i shows that
        // nothing was swapped or lost where shares of the text meet.
        EXPECT_EQ(symbols[i]->GetObjectID(), i + 1);
    }
    EXPECT_EQ(ExpectBothReadersAgree(LibraryFile()).saved, written);

    std::string damaged = written;
    // Finds symbol 1900, then its first points attribute; 8 is the length of the searched text, so
    // the x lands before the first number.
    damaged.replace(damaged.find("points=\"", damaged.find("<Symbol id=\"1900\"")) + 8, 0, "x");
    WriteAll(LibraryFile(), damaged);
    EXPECT_FALSE(TextReaderReads(damaged));
    const Outcome outcome = ExpectBothReadersAgree(LibraryFile());
    EXPECT_NE(outcome.error.find("in symbol 1900, its object 1 is damaged"), std::string::npos)
        << outcome.error;
}

// Numbers with up to four decimals are written as to_chars writes their shortest round-trip form, and
// the reader gets them back exactly.
TEST(XmlWriterTest, FewDecimalsAreTheShortestRoundTripForm) {
    // The fixed seed gives the same random sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(29);
    std::vector<double> values = {0.01,   -0.01, 0.05,      0.1,        0.125,    0.3,
                                  1.0001, 75.5,  90.25,     99999.9999, 123456.5, 999999999.9999,
                                  0.0099, 1e9,   0.1 + 0.2, 1.0 / 3,    2.5e-5};
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 13) - 3);
        const double decimals = std::pow(10.0, static_cast<int>(random() % 6));
        // Rounds to 0 to 5 decimals at sizes from 0.001 to 1e9: 0.12345678 with scale 10 and
        // decimals 100 becomes 123.45678, then 123, then 1.23. Small values can round to zero and
        // turn into minus zero, which the comparison of texts tells apart though == does not.
        values.push_back(std::round((random() % 100000000) / 1e8 * scale * decimals) / decimals *
                         (random() % 2 ? 1 : -1));
    }
    int fast = 0;
    for (double value : values) {
        char ours[32], reference[32];
        char* end = sketchery::XmlWriter::FormatFewDecimals(ours, value);
        // A null return means that the formatter declines the value, which is allowed; only what
        // it does write is judged.
        if (!end) {
            continue;
        }
        ++fast;
        const std::string_view written(ours, end - ours);
        ASSERT_EQ(written, std::string_view(reference,
                                            std::to_chars(reference, reference + 32, value).ptr - reference))
            << value;
        double back = 0;
        // FormatFewDecimals reports the end of its text by pointer, while the parse check needs a
        // terminating zero to see that the whole text was used up.
        const std::string copy(written);
        const char* p = copy.c_str();
        ASSERT_TRUE(sketchery::ParseNumberText(p, back) && *p == '\0');
        ASSERT_EQ(back, value);
    }
    // At least a quarter of the roughly 200000 values must take the quick path, or the checks
    // above would have been skipped too often to mean much.
    EXPECT_GT(fast, 50000);
}

} // namespace
