/*
 * Tests the symbol manager as the keeper of a library file: what it saves, loads, finds, adds and
 * deletes, and what remains when a step fails. A test stores symbols, reads the file's bytes,
 * perhaps damages them or interrupts a save, and then checks both the file and the symbols in
 * memory. The rule behind most tests is that a failed operation changes neither. A save replaces
 * the file as a whole and keeps the previous one as a backup. The manager is a single instance, so
 * each test releases it and points the new one at its own folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include <durable/FileSync.h>

#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"
#include "support/SymbolFixtures.h"
#include "testsupport/KillAtStep.h"
#include "testsupport/TempFolder.h"

using fixtures::ReadAll;
using fixtures::WriteAll;

namespace {

class SymbolLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSymbolManager::Release();
        manager = CSymbolManager::Instance();
        manager->SetFilePath(folder.Path());
    }
    void TearDown() override { CSymbolManager::Release(); }

    std::filesystem::path LibraryFile() const { return folder.File(CSymbolManager::kLibraryFileName); }

    // Stores three symbols of two types and reloads the library from disk.
    void StoreThree() {
        ASSERT_TRUE(manager->AddSymbol(fixtures::EveryKindSymbol(1, gSymbolInfo[0].nType), false));
        // Id 7 stands second, so a message that counts places says symbol 2, which cannot be
        // confused with an id, and the largest id is not the last one.
        ASSERT_TRUE(manager->AddSymbol(fixtures::EveryKindSymbol(7, gSymbolInfo[3].nType), false));
        // Only this call saves, so the file is written once and has no backup yet.
        ASSERT_TRUE(manager->AddSymbol(fixtures::EveryKindSymbol(3, gSymbolInfo[0].nType), true));
    }

    testsupport::TempFolder folder;
    CSymbolManager* manager = nullptr;
};

TEST_F(SymbolLibraryTest, SaveAndLoadKeepEveryObjectKindGluePointAndState) {
    StoreThree();
    const std::string written = ReadAll(LibraryFile());
    // A new instance holds no symbols, so whatever is found below came from the file.
    CSymbolManager::Release();
    manager = CSymbolManager::Instance();
    manager->SetFilePath(folder.Path());
    ASSERT_EQ(manager->Load(), 1) << manager->GetLastError();

    ASSERT_EQ(manager->GetSymbolCount(), 3);
    CSymbol* symbol = manager->FindSymbol(7);
    ASSERT_NE(symbol, nullptr);
    std::unique_ptr<CSymbol> expected(fixtures::EveryKindSymbol(7, gSymbolInfo[3].nType));
    EXPECT_EQ(symbol->GetName(), expected->GetName());
    EXPECT_EQ(symbol->GetType(), gSymbolInfo[3].nType);
    EXPECT_EQ(symbol->GetOriginWidth(), 300);
    EXPECT_EQ(symbol->GetOriginHeight(), 200);
    ASSERT_EQ(symbol->GetGluePointNumber(), 3);
    EXPECT_EQ(symbol->GetGluePointAt(1), ui::Point(300, 100));
    const CDrawList& list = symbol->GetDrawList();
    // Stops here when the counts differ, as the loop uses one index for both lists.
    ASSERT_EQ(list.size(), expected->GetDrawList().size());
    for (size_t i = 0; i < list.size(); ++i) {
        const CDrawObject& got = *list[i];
        const CDrawObject& want = *expected->GetDrawList()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.GetType(), want.GetType());
        EXPECT_EQ(got.GetState(), want.GetState());
        EXPECT_DOUBLE_EQ(got.GetRadian(), want.GetRadian());
        EXPECT_EQ(got.GetOriginalRect(), want.GetOriginalRect());
        EXPECT_EQ(got.GetRealRect(1.0), want.GetRealRect(1.0));
    }
    // The casts are to references, so an object of the wrong class throws and fails the test
    // instead of being read as something else.
    const auto& filled = dynamic_cast<const CDrawBase&>(*list[3]);
    EXPECT_EQ(filled.GetFillColor(), ui::RGB(1, 2, 3));
    EXPECT_EQ(filled.GetLineColor(), ui::RGB(200, 100, 50));
    EXPECT_EQ(filled.GetLineThick(), 4);
    EXPECT_EQ(filled.GetLineStyle(), kLineDashDotDotDot);
    const auto& arc = dynamic_cast<const CDrawBase&>(*list[6]);
    EXPECT_EQ(arc.GetArcStart(), 30);
    EXPECT_EQ(arc.GetArcSweep(), 240);
    const auto& text = dynamic_cast<const CDrawText&>(*list[9]);
    // Holds what is easily lost on the way: a CR LF, which XML parsers normalise when it is
    // written raw, the line separator $$, markup characters and a single $ at the end.
    EXPECT_EQ(text.GetText(), "Core\r\nrouter$$B & <C> \"q\"$");
    EXPECT_EQ(text.GetTextFont(), dynamic_cast<const CDrawText&>(*expected->GetDrawList()[9]).GetTextFont());
    const auto& image = dynamic_cast<const CDrawImage&>(*list[10]);
    EXPECT_EQ(image.GetImageName(), "red.png");
    EXPECT_EQ(image.GetImageData(), fixtures::RedSquarePng());
    EXPECT_TRUE(image.IsImageValid());

    // Writing what was read gives the same bytes.
    ASSERT_EQ(manager->Save(), 1);
    EXPECT_EQ(ReadAll(LibraryFile()), written);
}

TEST_F(SymbolLibraryTest, DeletedObjectsAreNotWritten) {
    CSymbol* symbol = fixtures::EveryKindSymbol(1, gSymbolInfo[0].nType);
    symbol->GetDrawList()[0]->SetDeleted(true);
    ASSERT_TRUE(manager->AddSymbol(symbol, true));
    ASSERT_EQ(manager->Load(), 1);
    // The fixture symbol has 11 objects and one was marked deleted. The symbol is looked up again,
    // because Load replaces the symbols held and the earlier pointer no longer counts.
    EXPECT_EQ(manager->FindSymbol(1)->GetDrawList().size(), 10u);
}

// A shape without its points draws nothing and could not be read back: the file leaves it out rather than
// becoming a library that no longer loads.
TEST_F(SymbolLibraryTest, ShapesWithoutTheirPointsAreLeftOutSoTheLibraryStillLoads) {
    CSymbol* symbol = fixtures::EveryKindSymbol(1, gSymbolInfo[0].nType);
    const size_t objects = symbol->GetDrawList().size();
    // Each of these kinds is added once without points and once with a single point, eight shapes
    // in all. None may come back, so the count after loading equals the count before they were
    // added.
    for (short kind : {short(1), short(2), short(3), short(8)}) {
        auto* empty = new CDrawBase(kind);
        symbol->AddDrawItem(empty);
        auto* onePoint = new CDrawBase(kind);
        onePoint->AddPoint(QPointF(5, 5));
        symbol->AddDrawItem(onePoint);
    }
    ASSERT_TRUE(manager->AddSymbol(symbol, true));
    ASSERT_EQ(manager->Load(), 1);
    EXPECT_EQ(manager->FindSymbol(1)->GetDrawList().size(), objects);
}

TEST_F(SymbolLibraryTest, IdentifiersTypesAndDeletion) {
    EXPECT_EQ(manager->GetMaxID(), 0u);
    StoreThree();
    EXPECT_EQ(manager->GetMaxID(), 7u);

    std::vector<CSymbol*> list;
    EXPECT_EQ(manager->FindSymbolList(gSymbolInfo[0].nType, list), 2);
    ASSERT_EQ(list.size(), 2u);
    // The list follows the order of storing, with symbol 7 left out for its other type.
    EXPECT_EQ(list[0]->GetObjectID(), 1u);
    EXPECT_EQ(list[1]->GetObjectID(), 3u);
    EXPECT_EQ(manager->FindSymbolList(gSymbolInfo[5].nType, list), 0);
    // A search without a match empties the list that the previous search had filled.
    EXPECT_TRUE(list.empty());

    EXPECT_TRUE(manager->DelSymbol(manager->FindSymbol(7), true));
    EXPECT_EQ(manager->FindSymbol(7), nullptr);
    // The largest id is taken from the symbols still held, so it falls back to 3 once 7 is gone.
    EXPECT_EQ(manager->GetMaxID(), 3u);
    CSymbol stranger(gSymbolInfo[0].nType);
    // A symbol is deleted by identity: one that the manager does not hold is refused, even though
    // its type is known.
    EXPECT_FALSE(manager->DelSymbol(&stranger, true));
    ASSERT_EQ(manager->Load(), 1);
    EXPECT_EQ(manager->GetSymbolCount(), 2);
    EXPECT_EQ(manager->FindSymbol(7), nullptr);
}

TEST_F(SymbolLibraryTest, AddRefusesMissingOrTakenIdentifiers) {
    StoreThree();
    std::unique_ptr<CSymbol> fresh(new CSymbol(gSymbolInfo[0].nType));
    // A refused symbol stays with the caller, here with the unique_ptr. Were the manager to keep
    // it as well, it would be destroyed twice. This first attempt fails because no identifier has
    // been set.
    EXPECT_FALSE(manager->AddSymbol(fresh.get(), true));
    fresh->SetObjectID(3);
    EXPECT_FALSE(manager->AddSymbol(fresh.get(), true));
    EXPECT_FALSE(manager->AddSymbol(nullptr, true));
    EXPECT_EQ(manager->GetSymbolCount(), 3);
}

TEST_F(SymbolLibraryTest, SaveKeepsThePreviousFileAsBackup) {
    StoreThree();
    const std::string first = ReadAll(LibraryFile());
    ASSERT_TRUE(manager->DelSymbol(manager->FindSymbol(1), true));
    // Deleting with the save flag writes a new file, and the backup must be the old one byte for
    // byte.
    EXPECT_EQ(ReadAll(folder.File("SymbolLibrary.xml.bak")), first);
    EXPECT_NE(ReadAll(LibraryFile()), first);
    EXPECT_FALSE(std::filesystem::exists(durable::TemporaryPath(LibraryFile().string())));
}

// A save killed at any step leaves the library wholly old or wholly new, its backup in place, at most the
// two temporary files (the library's and its backup's), and the next save leaves neither.
TEST_F(SymbolLibraryTest, AKilledSaveLeavesTheLibraryWholeAndItsBackupInPlace) {
    StoreThree();
    // The first save had no earlier file to keep; this second one creates the backup that the loop
    // reads before each kill.
    ASSERT_EQ(manager->Save(), 1);
    const std::set<std::string> allowed = {"SymbolLibrary.xml", "SymbolLibrary.xml.bak",
                                           "SymbolLibrary.xml.tmp~", "SymbolLibrary.xml.bak.tmp~"};
    unsigned id = 100;
    using durable::Step;
    // The library is written through the temporary file's descriptor, so there is no Written step.
    for (Step step : {Step::Opened, Step::Synced, Step::BackupReplaced, Step::Replaced, Step::FolderSynced}) {
        const std::string before = ReadAll(LibraryFile());
        const std::string backup = ReadAll(folder.File("SymbolLibrary.xml.bak"));
        // Adding a symbol in every round makes the old and the new file differ, so the checks can
        // tell which of them the kill left behind. The symbol is not saved yet.
        ASSERT_TRUE(manager->AddSymbol(fixtures::EveryKindSymbol(++id, gSymbolInfo[2].nType), false));
        // The save breaks off at the given step while the test goes on, with the manager still
        // holding the added symbol.
        ASSERT_TRUE(durable::testing::RunKilledAt({step, 1, ""}, [&] { manager->Save(); }))
            << static_cast<int>(step);
        const std::string now = ReadAll(LibraryFile());
        const std::string kept = ReadAll(folder.File("SymbolLibrary.xml.bak"));
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path();
        }
        // Completes the interrupted work. Its result serves as the wholly new content with which
        // the file found after the kill is compared.
        ASSERT_EQ(manager->Save(), 1) << manager->GetLastError();
        const std::string saved = ReadAll(LibraryFile());
        EXPECT_TRUE(now == before || now == saved) << "killed at step " << static_cast<int>(step);
        // Before the backup is replaced it still holds the older file, afterwards the file from
        // before this save; no third content is allowed.
        EXPECT_TRUE(kept == backup || kept == before) << "killed at step " << static_cast<int>(step);
        // The later save backs up what it found, which is whatever the kill had left, old or new.
        EXPECT_EQ(ReadAll(folder.File("SymbolLibrary.xml.bak")), now);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
    }
}

// Damaged files of every sort are refused with a message naming the cause; the symbols held stay.
TEST_F(SymbolLibraryTest, DamagedOrNewerFilesAreRefusedAndNothingIsHalfLoaded) {
    StoreThree();
    const std::string good = ReadAll(LibraryFile());
    const std::string symbolTag = "<Symbol id=\"7\"";
    // All damage to a symbol is placed after this position, so the messages must name the second
    // symbol and not the first.
    const size_t second = good.find(symbolTag);
    ASSERT_NE(second, std::string::npos);
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    std::string badPoints = good;
    badPoints.replace(badPoints.find("points=\"", second) + 8, 0, "x");
    std::string duplicate = good;
    // Symbol 7 becomes a second symbol 3, which clashes with the one stored last.
    duplicate.replace(second, symbolTag.size(), "<Symbol id=\"3\"");
    std::string badImage = good;
    // The first closing object tag after this point belongs to object 11, the image, as the
    // expected message shows. The added characters end up in its data.
    badImage.insert(badImage.find("</Object>", second), "!!");
    std::string huge = good;
    const size_t firstX = huge.find("points=\"", second) + 8;
    // Replaces the first x, up to the comma. 1e300 is a well-formed number, so the refusal must
    // come from a limit on its size and not from parsing.
    huge.replace(firstX, huge.find(',', firstX) - firstX, "1e300");
    std::string farGlue = good;
    // The 6 skips the searched text, and the new point goes in front of the existing ones.
    farGlue.replace(farGlue.find("glue=\"", second) + 6, 0, "9e99,0 ");
    std::string newer = good;
    // The search begins at the root element, so nothing before it can match; 11 is the length of
    // the text replaced.
    newer.replace(newer.find("version=\"1\"", newer.find("<SymbolLibrary")), 11, "version=\"2\"");
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "damaged"},
        {"empty", "", "damaged"},
        {"not xml", "\x89PNG\r\n", "damaged"},
        {"other root", "<Drawing version=\"1\"/>", "not a symbol library"},
        {"bad points", badPoints, "in symbol 2, its object 1 is damaged"},
        {"duplicate id", duplicate, "identifier 3 is used twice"},
        {"bad image data", badImage, "in symbol 2, its object 11 is damaged"},
        {"absurd coordinate", huge, "in symbol 2, its object 1 is damaged"},
        {"absurd glue point", farGlue, "in symbol 2, its identifier, type, name, size or glue points"},
        {"newer version", newer, "format version 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(LibraryFile(), c.content);
        EXPECT_EQ(manager->Load(), 0);
        EXPECT_NE(manager->GetLastError().find(c.reason), std::string::npos) << manager->GetLastError();
        // The three symbols were in memory before the bad load. They must survive it, so symbols
        // read from a file may replace them only once the whole file has been accepted.
        EXPECT_EQ(manager->GetSymbolCount(), 3);
        EXPECT_NE(manager->FindSymbol(7), nullptr);
        EXPECT_EQ(ReadAll(LibraryFile()), c.content) << "a refused file is left as it was";
    }
}

// A library large enough to be read on several threads keeps the file's order, and a file damaged in two
// places names the first.
TEST_F(SymbolLibraryTest, LargeLibraryKeepsItsOrderAndNamesTheFirstDamagedSymbol) {
    constexpr unsigned kCount = 1500;
    for (unsigned i = 0; i < kCount; ++i) {
        auto* symbol = new CSymbol(gSymbolInfo[i % 24].nType);
        // Ids run down from 1500 to 1 while the file order runs up, so sorting by id anywhere
        // would show.
        symbol->SetObjectID(kCount - i);
        symbol->SetName("s" + std::to_string(i));
        symbol->AddDrawItem(fixtures::Shape(1, {{0, 0}, {double(i), 10}}));
        ASSERT_TRUE(manager->AddSymbol(symbol, i + 1 == kCount));
    }
    const std::string good = ReadAll(LibraryFile());
    ASSERT_EQ(manager->Load(), 1) << manager->GetLastError();
    ASSERT_EQ(manager->GetSymbolCount(), int(kCount));
    std::vector<CSymbol*> first;
    manager->FindSymbolList(gSymbolInfo[0].nType, first);
    // The first type returns at every 24th symbol, 0, 24 and so on up to 1488: 1500 / 24 = 62 in
    // whole numbers, plus the one at 0, makes 63.
    ASSERT_EQ(first.size(), kCount / 24 + 1);
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k]->GetName(), "s" + std::to_string(24 * k));
    }

    std::string damaged = good;
    // The later symbol is damaged as well, and a thread may meet it first. The quotes keep the
    // search to the exact name.
    for (const char* name : {"\"s1300\"", "\"s1000\""}) {
        const size_t at = damaged.find("points=\"", damaged.find(name));
        damaged.replace(at + 8, 0, "x");
    }
    WriteAll(LibraryFile(), damaged);
    EXPECT_EQ(manager->Load(), 0);
    // Places are counted from 1, so s1000 is symbol 1001, although its id is 500.
    EXPECT_NE(manager->GetLastError().find("in symbol 1001, its object 1 is damaged"), std::string::npos)
        << manager->GetLastError();
    EXPECT_EQ(manager->GetSymbolCount(), int(kCount));
}

TEST_F(SymbolLibraryTest, MissingFileOrFolderFailsToLoad) {
    // The test's folder is new and holds no library yet.
    EXPECT_EQ(manager->Load(), 0);
    EXPECT_NE(manager->GetLastError().find("does not exist"), std::string::npos);
    manager->SetFilePath("");
    EXPECT_EQ(manager->Load(), 0);
    EXPECT_EQ(manager->Save(), 0);
}

// The library writes its file itself; the bytes must be what pugixml writes for the same document, so that
// files stay as they were and any XML tool reads them back exactly. Names and texts hold every character
// that needs escaping.
TEST_F(SymbolLibraryTest, WrittenFileIsWhatPugixmlWritesForTheSameDocument) {
    std::string awkward = "q\" a' <b> & c\td\r\ne\x01\x1f \xe8\xb7\xaf\xe7\x94\xb1 ]]> $$";
    CSymbol* symbol = fixtures::EveryKindSymbol(5, gSymbolInfo[2].nType);
    symbol->SetName(awkward);
    dynamic_cast<CDrawText&>(*symbol->GetDrawList()[9]).SetText(awkward);
    // Puts minus zero, a very small number, a fraction and a large negative number into the file,
    // since each may be written in its own form; the rotation adds a negative angle.
    auto* line = fixtures::Shape(1, {{-0.0, 1e-7}, {123456.5, -99999}});
    line->OnRotate(-1.25f);
    symbol->GetDrawList().emplace_back(line);
    ASSERT_TRUE(manager->AddSymbol(symbol, false));
    // A symbol without objects gives an element without children, which pugixml writes in its
    // short, self-closed form.
    auto* empty = new CSymbol(gSymbolInfo[1].nType);
    empty->SetObjectID(6);
    empty->SetName("no objects");
    ASSERT_TRUE(manager->AddSymbol(empty, true));

    const std::string written = ReadAll(LibraryFile());
    pugi::xml_document document;
    // Keeps the XML declaration as part of the document, so that it is saved again as read. The
    // two flags taken away would make pugixml change line ends and turn white space in attributes
    // into blanks, hiding differences in the raw text.
    const unsigned options =
        (pugi::parse_default | pugi::parse_declaration) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);
    ASSERT_TRUE(document.load_buffer(written.data(), written.size(), options));
    std::ostringstream pugixml;
    document.save(pugixml, "\t", pugi::format_default, pugi::encoding_utf8);
    EXPECT_EQ(written, pugixml.str());
    // Equal bytes prove the same way of writing; this proves that the escapes also decode to the
    // original name.
    EXPECT_STREQ(document.document_element().child("Symbol").attribute("name").value(), awkward.c_str());
}

TEST_F(SymbolLibraryTest, FailedWriteLeavesFileAndLibraryUnchanged) {
    StoreThree();
    const std::string before = ReadAll(LibraryFile());
    // A folder where the temporary file belongs makes every write fail, whoever runs the test.
    std::filesystem::create_directory(durable::TemporaryPath(LibraryFile().string()));
    std::unique_ptr<CSymbol> extra(fixtures::EveryKindSymbol(9, gSymbolInfo[1].nType));
    // The symbol must be taken out again when the save fails, and stays the property of extra.
    EXPECT_FALSE(manager->AddSymbol(extra.get(), true));
    // The deletion is undone too: symbol 1 is still found below, although it was to be removed
    // before the failed save.
    EXPECT_FALSE(manager->DelSymbol(manager->FindSymbol(1), true));
    EXPECT_NE(manager->GetLastError().find("was not saved"), std::string::npos);
    EXPECT_EQ(manager->FindSymbol(9), nullptr);
    EXPECT_NE(manager->FindSymbol(1), nullptr);
    EXPECT_EQ(ReadAll(LibraryFile()), before);
}

TEST(SymbolInfoTest, TwentyFourDistinctTypesWithNames) {
    // Fixes the table's layout at 24 entries of 44 bytes, 1056 in all; a change to the structure
    // or to the number of entries stops the build.
    static_assert(sizeof(gSymbolInfo) == 24 * 44);
    std::set<int> codes;
    for (const SYMBOLINFO& info : gSymbolInfo) {
        EXPECT_GT(std::strlen(info.szName), 0u);
        // 32767 is the largest value of a 16-bit short, so no type code is cut when passed as one.
        EXPECT_LE(info.nType, 32767);
        codes.insert(info.nType);
        // Compares addresses: the lookup returns the table's own entry, not a copy. With a
        // repeated code at least one entry would not be found as itself.
        EXPECT_EQ(FindSymbolInfo(info.nType), &info);
    }
    // The set drops repeats, so 24 codes means that all are different.
    EXPECT_EQ(codes.size(), 24u);
    EXPECT_EQ(FindSymbolInfo(-5), nullptr);
    EXPECT_EQ(CSymbol(gSymbolInfo[2].nType).GetTypeDiscription(), gSymbolInfo[2].szName);
    EXPECT_EQ(CSymbol(-5).GetTypeDiscription(), "");
}

} // namespace
