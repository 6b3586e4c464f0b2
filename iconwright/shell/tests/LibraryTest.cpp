/*
 * Checks how the frame opens, creates, remembers and leaves symbol libraries. SetUp writes a
 * second library beside the one the frame opens by default, and tests switch to it through the
 * menu commands, the command line or a restart. The manager is a single shared instance, so it is
 * released wherever a library must be read afresh from disk. Answers to dialogs are set before a
 * command is routed; results are read from the manager's path, the catalogue labels and the
 * prompter's records.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ui/Dialog.h>
#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "sketchery/SymbolInfo.h"
#include "support/ShellFixture.h"

namespace {

using namespace iconwright;

class LibraryTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The closing slash matters, because tests compare this string with GetFilePath as it
        // stands.
        second = (root / "second").string() + "/";
        WriteLibrary(second, "second one");
    }

    // A library in folder holding one symbol of the first type, called name.
    static void WriteLibrary(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(folder);
        // Starting from a released manager, the new file holds this one symbol only. The release
        // at the end keeps this library from still being loaded when the frame starts.
        CSymbolManager::Release();
        CSymbolManager* library = CSymbolManager::Instance();
        library->SetFilePath(folder);
        auto* symbol = new CSymbol(static_cast<short>(gSymbolInfo[0].nType));
        symbol->SetObjectID(1);
        symbol->SetName(name);
        // AddSymbol writes the file itself here; no separate save follows. The assertion needs a
        // function returning void, so the helper cannot hand back a result.
        ASSERT_TRUE(library->AddSymbol(symbol, true)) << library->GetLastError();
        CSymbolManager::Release();
    }
    // Reads the captions in catalogue order. A caption is the symbol's name with a number after
    // it, so "second one" appears as "second one 01".
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < frame->GetSymbolBar().GetOutlook().GetItemCount(); ++i) {
            labels.push_back(frame->GetSymbolBar().GetOutlook().GetItemText(i));
        }
        return labels;
    }
    // Opens catalogue entry 0 and changes it.
    CSymbol* EditFirstEntry() {
        ui::SendMessage(&frame->GetSymbolBar(), WM_OUTLOOK_NOTIFY, 1, 0);
        frame->RouteCommand(ID_SYMBOL_EDIT);
        CSymbol* symbol = frame->GetEditView()->GetSymbol();
        auto* frameShape = new CDrawBase(3);
        frameShape->AddPoint(QPointF(10, 10));
        frameShape->AddPoint(QPointF(90, 60));
        symbol->AddDrawItem(frameShape);
        // The shape went straight into the symbol and not through the editor, so the flag that
        // leads to the save question is set by hand.
        symbol->SetModified(true);
        return symbol;
    }
    // Ends the program and starts it again within one test. The window goes first, waiting
    // messages are worked off, then the application exits. Releasing the manager makes the new
    // start load from disk instead of finding the old library in memory. Pointers to the old frame
    // or its parts must not be used afterwards.
    void Restart() {
        frame->DestroyWindow();
        frame = nullptr;
        ui::PumpMessages();
        app.ExitInstance();
        CSymbolManager::Release();
        ASSERT_TRUE(Start());
    }

    std::string second;
};

TEST_F(LibraryTest, OpenLibraryShowsTheOtherCatalogue) {
    ASSERT_TRUE(Start());
    // The catalogue must differ before the switch, or the same labels afterwards would prove
    // nothing.
    EXPECT_NE(Labels(), std::vector<std::string>{"second one 01"});
    prompter.AnswerFolder(second);
    EXPECT_TRUE(frame->RouteCommand(ID_LIBRARY_OPEN));
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), second);
    EXPECT_EQ(Labels(), std::vector<std::string>{"second one 01"});
    EXPECT_EQ(prompter.Records()[0].kind, ui::ScriptedPrompter::Kind::Folder);
    EXPECT_EQ(prompter.Records()[0].text, "Open library");
}

TEST_F(LibraryTest, AFolderWithoutALibraryIsRefusedAndTheOldOneStays) {
    ASSERT_TRUE(Start());
    const std::string before = CSymbolManager::Instance()->GetFilePath();
    const std::vector<std::string> labels = Labels();
    prompter.AnswerFolder((root / "empty").string());
    frame->RouteCommand(ID_LIBRARY_OPEN);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<std::string>{"Failed to load the symbol library."});
    // The failed load must leave the manager on its old path as well as the old labels in the bar.
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), before);
    EXPECT_EQ(Labels(), labels);
}

TEST_F(LibraryTest, NewLibraryThenNewSymbolThenSaveWritesTheNewFile) {
    ASSERT_TRUE(Start());
    const std::string folder = (root / "fresh").string();
    std::filesystem::create_directories(folder);
    prompter.AnswerFolder(folder);
    frame->RouteCommand(ID_LIBRARY_NEW);
    const std::filesystem::path file = std::filesystem::path(folder) / CSymbolManager::kLibraryFileName;
    // The file exists as soon as the library is made, before it holds a symbol.
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(CSymbolManager::Instance()->GetSymbolCount(), 0);
    EXPECT_TRUE(Labels().empty());

    prompter.AnswerDialog([](ui::Dialog& d) {
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "first of many");
        d.ClickButton(ui::IDOK);
    });
    frame->RouteCommand(ID_SYMBOL_NEW);
    frame->RouteCommand(ID_SYMBOL_SAVE);
    // Searching the file's raw text shows that the save reached the disk and not just the
    // manager's memory.
    EXPECT_NE(shelltest::ReadAll(file).find("first of many"), std::string::npos);
    EXPECT_EQ(Labels(), std::vector<std::string>{"first of many 01"});
    EXPECT_TRUE(prompter.MessageTexts().empty());
}

TEST_F(LibraryTest, NewLibraryNeverOverwritesALibrary) {
    ASSERT_TRUE(Start());
    // The whole file is kept for comparison, so a change anywhere in it would be noticed.
    const std::string before = shelltest::ReadAll(second + CSymbolManager::kLibraryFileName);
    prompter.AnswerFolder(second);
    frame->RouteCommand(ID_LIBRARY_NEW);
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<std::string>{"The folder already holds a symbol library."});
    EXPECT_EQ(shelltest::ReadAll(second + CSymbolManager::kLibraryFileName), before);
    EXPECT_NE(CSymbolManager::Instance()->GetFilePath(), second);
}

TEST_F(LibraryTest, TheLibraryUsedLastOpensNextTimeWhileItIsThere) {
    ASSERT_TRUE(Start());
    const std::string standard = CSymbolManager::Instance()->GetFilePath();
    prompter.AnswerFolder(second);
    frame->RouteCommand(ID_LIBRARY_OPEN);
    Restart();
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), second);
    EXPECT_EQ(Labels(), std::vector<std::string>{"second one 01"});

    // The remembered path now leads nowhere, so the next start has to choose another library.
    std::filesystem::remove_all(second);
    Restart();
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), standard)
        << "a library gone falls back to the default";
}

TEST_F(LibraryTest, TheCommandLineLibraryComesFirst) {
    // This has to come before Start, which settles the library to open.
    app.SetCommandLineLibrary(second);
    ASSERT_TRUE(Start());
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), second);
}

TEST_F(LibraryTest, AModifiedSymbolIsAskedAboutBeforeTheLibraryChanges) {
    ASSERT_TRUE(Start());
    const std::string before = CSymbolManager::Instance()->GetFilePath();
    // The id and the object count are kept as plain values, since the library is unloaded and
    // loaded again before they are compared.
    const unsigned id = frame->GetSymbolBar().GetOutlook().GetItemData(0);
    const size_t objects = CSymbolManager::Instance()->FindSymbol(id)->GetDrawList().size();
    CSymbol* symbol = EditFirstEntry();
    prompter.AnswerFolder(second);
    // Cancelling the save question stops the whole command, even though a folder has been
    // answered.
    prompter.AnswerMessage(ui::IDCANCEL);
    frame->RouteCommand(ID_LIBRARY_OPEN);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<std::string>{"Do you need to save the modification?"});
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), before);
    EXPECT_EQ(frame->GetEditView()->GetSymbol(), symbol) << "cancel keeps the edit";

    // Clears the first run's records, so the second run must ask its own question.
    prompter.Clear();
    prompter.AnswerFolder(second);
    prompter.AnswerMessage(ui::IDYES);
    frame->RouteCommand(ID_LIBRARY_OPEN);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<std::string>{"Do you need to save the modification?"});
    EXPECT_EQ(frame->GetEditView()->GetSymbol(), nullptr);
    EXPECT_EQ(CSymbolManager::Instance()->GetFilePath(), second);
    // The manager now holds the second library, so the first is loaded again to see what was
    // written. The edit added one shape: 4 objects before must be 5 now.
    CSymbolManager::Instance()->SetFilePath(before);
    ASSERT_EQ(CSymbolManager::Instance()->Load(), 1) << CSymbolManager::Instance()->GetLastError();
    EXPECT_EQ(CSymbolManager::Instance()->FindSymbol(id)->GetDrawList().size(), objects + 1) << "saved first";
}

} // namespace
