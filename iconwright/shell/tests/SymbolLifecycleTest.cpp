/*
 * Follows symbols through the whole editor: created or opened into the view, edited, then saved,
 * discarded, deleted or renamed. The view edits a working copy, the library holds the stored
 * symbol, and the file and catalogue mirror the library, so the tests compare all four after a
 * command. The fixture sends commands through the frame and queues answers in the prompter before
 * the command that asks for them. Writes can be blocked to see that a failed store loses nothing.
 * EditHistoryTest builds on the same fixture and ties the modified flag to undo, redo and the
 * keyboard shortcuts.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QTest>
#include <QWindow>

#include <ui/Dialog.h>
#include <ui/Edit.h>
#include <ui/Ids.h>
#include <ui/Message.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/COutlookWnd.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"

#include <durable/FileSync.h>

namespace {

using namespace iconwright;
namespace fs = std::filesystem;
using Records = std::vector<std::string>;

// The editor started on a copy of the sample library, the catalogue showing its routers.
class SymbolLifecycleTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(Start());
        // Many tests edit entry 0 while selecting entry 1, so fewer than two entries would make
        // them meaningless.
        ASSERT_GE(Bar().GetOutlook().GetItemCount(), 2);
    }
    void TearDown() override {
        // A test that stops early may leave the folder blocked, and the base class could then fail
        // to clean it up.
        AllowWrites();
        ShellFixture::TearDown();
    }

    fs::path Folder() const { return root / "Resource"; }
    fs::path LibraryFile() const { return Folder() / CSymbolManager::kLibraryFileName; }
    std::string LibraryBytes() const { return shelltest::ReadAll(LibraryFile()); }
    std::string LibraryTemporaryFile() const { return durable::TemporaryPath(LibraryFile().string()); }
    fs::file_time_type WriteTime() const { return fs::last_write_time(LibraryFile()); }
    CSymbolManager* Library() const { return CSymbolManager::Instance(); }
    CSymbolBar& Bar() { return frame->GetSymbolBar(); }
    CIconwrightView* View() { return frame->GetEditView(); }

    // The library folder refuses writes: read-only, and (for a user whom modes do not stop) the file that
    // a save writes first is taken by a folder.
    void RefuseWrites() {
        // The blocking folder is made first, while the library folder still accepts new entries.
        // Its child keeps it from being empty, so a save cannot simply remove or replace it.
        fs::create_directories(fs::path(LibraryTemporaryFile()) / "taken");
        fs::permissions(Folder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    void AllowWrites() {
        // Runs after every test, blocked or not, so both calls take an error code and do not throw
        // when there is nothing to undo. The write permission comes back first, because removing
        // the blocking folder needs it.
        std::error_code ec;
        fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(LibraryTemporaryFile(), ec);
    }

    // A click on catalogue entry `position`, as the list reports it.
    void Choose(int position) { ui::SendMessage(&Bar(), WM_OUTLOOK_NOTIFY, kOutlookClick, position); }
    // The catalogue stores each symbol's identifier as the item data of its entry.
    unsigned EntryId(int position) { return Bar().GetOutlook().GetItemData(position); }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < Bar().GetOutlook().GetItemCount(); ++i) {
            labels.push_back(Bar().GetOutlook().GetItemText(i));
        }
        return labels;
    }
    // Gives the coloured rendering, the first of the two images of an entry. The identifier has to
    // be listed: a position of -1 would ask for image -2.
    QImage Thumbnail(unsigned id) { return Bar().GetImageList().GetImage(2 * Bar().GetItemPosition(id)); }

    // Opens catalogue entry `position` through "edit symbol".
    CSymbol* Open(int position) {
        // The edit command works on the catalogue's selection, so the entry is chosen first. If
        // the view holds a modified symbol the command asks about it before opening, and after
        // Cancel the returned symbol is still the old one.
        Choose(position);
        frame->RouteCommand(ID_SYMBOL_EDIT);
        return View()->GetSymbol();
    }
    // A new symbol through New: the dialog gets the name and OK.
    CSymbol* New(const std::string& name) {
        // The answer has to be waiting before the command is routed, because the dialog opens and
        // closes within that call. The name is captured by value, so the handler does not depend
        // on the caller's string.
        prompter.AnswerDialog([name](ui::Dialog& d) {
            d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, name);
            d.ClickButton(ui::IDOK);
        });
        frame->RouteCommand(ID_SYMBOL_NEW);
        return View()->GetSymbol();
    }
    // An edit as the view makes one: a large black block, and the modified flag.
    static void Draw(CSymbol* symbol) {
        // The block is added directly to the symbol and does not pass through the view's history.
        // Tests about undo use CutEverything instead.
        auto* block = new CDrawBase(4);
        block->AddPoint(QPointF(20, 20));
        block->AddPoint(QPointF(380, 380));
        symbol->AddDrawItem(block);
        symbol->SetModified(true);
    }
    void Close() { ui::SendMessage(frame, ui::WM_CLOSE); }
};

TEST_F(SymbolLifecycleTest, NewThenSaveStoresWithoutAQuestionAndSaveAgainWritesNothing) {
    const unsigned maxId = Library()->GetMaxID();
    const int count = Library()->GetSymbolCount();
    // State 3 is selected beforehand so that the later check for 0 proves that New resets the box.
    frame->GetStateBox().SetCurSel(3);
    CSymbol* symbol = New("edge router 9");
    ASSERT_NE(symbol, nullptr);
    // Identifier 0 marks a symbol that the library does not know yet. The first save replaces it
    // with the highest identifier plus one.
    EXPECT_EQ(symbol->GetObjectID(), 0u);
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_EQ(frame->GetStateBox().GetCurSel(), 0);
    EXPECT_EQ(symbol->GetActiveState(), frame->GetSelectedStateBit()) << "the symbol shows the state chosen";
    EXPECT_EQ(View()->GetNameBox().GetWindowText(), "edge router 9");
    Draw(symbol);

    // The text is changed only in the box; the symbol takes the name over when it is saved.
    View()->GetNameBox().SetWindowText("edge router 10");
    prompter.Clear();
    frame->RouteCommand(ID_SYMBOL_SAVE);
    // An explicit save never asks, unlike the commands that would discard the symbol.
    EXPECT_TRUE(prompter.Records().empty());
    EXPECT_EQ(View()->GetSymbol(), symbol);
    EXPECT_EQ(symbol->GetObjectID(), maxId + 1);
    EXPECT_EQ(symbol->GetName(), "edge router 10") << "the name comes from the name box";
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_EQ(Library()->GetSymbolCount(), count + 1);
    const CSymbol* stored = Library()->FindSymbol(maxId + 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, symbol) << "the library holds a copy";
    // The copy in the library contains just the block added by Draw, since a new symbol starts
    // empty.
    EXPECT_EQ(stored->GetDrawList().size(), 1u);
    EXPECT_NE(LibraryBytes().find("edge router 10"), std::string::npos);
    EXPECT_EQ(Labels().back(), "edge router 10 01");
    EXPECT_EQ(EntryId(Bar().GetOutlook().GetItemCount() - 1), maxId + 1);

    const auto written = WriteTime();
    const std::string bytes = LibraryBytes();
    // The symbol is clean after the first save, so the second must leave both the time stamp and
    // the bytes of the file alone.
    frame->RouteCommand(ID_SYMBOL_SAVE);
    EXPECT_EQ(WriteTime(), written);
    EXPECT_EQ(LibraryBytes(), bytes);
    EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(SymbolLifecycleTest, CancelInEverySaveQuestionLeavesEditorLibraryAndCatalogueAsTheyWere) {
    struct Case {
        const char* what;
        bool newSymbol;
        unsigned command; // 0: closing the window
    };
    // Each of the four ways to leave a symbol is tried on a new one and on one from the library;
    // these differ in the question that is asked.
    for (const Case& c : {Case{"New", true, ID_SYMBOL_NEW}, Case{"Close", true, ID_SYMBOL_CLOSE},
                          Case{"Open", true, ID_SYMBOL_EDIT}, Case{"window", true, 0},
                          Case{"New", false, ID_SYMBOL_NEW}, Case{"Close", false, ID_SYMBOL_CLOSE},
                          Case{"Open", false, ID_SYMBOL_EDIT}, Case{"window", false, 0}}) {
        SCOPED_TRACE(std::string(c.what) + (c.newSymbol ? " on a new symbol" : " on a library symbol"));
        CSymbol* symbol = c.newSymbol ? New("draft") : Open(0);
        ASSERT_NE(symbol, nullptr);
        Draw(symbol);
        const unsigned id = symbol->GetObjectID();
        const std::string bytes = LibraryBytes();
        const std::vector<std::string> labels = Labels();
        const QImage thumbnail = Thumbnail(EntryId(0));
        const int count = Library()->GetSymbolCount();
        prompter.Clear();
        prompter.AnswerMessage(ui::IDCANCEL);
        // Selects a different entry, so that the edit command would really replace the symbol if
        // Cancel were ignored.
        Choose(1);
        if (c.command) {
            frame->RouteCommand(c.command);
        } else {
            Close();
        }
        // One record means that only the question appeared. For New, a second one would be the
        // property dialog opening in spite of Cancel.
        ASSERT_EQ(prompter.Records().size(), 1u) << "no dialog after Cancel";
        EXPECT_EQ(prompter.Records()[0].text, c.newSymbol ? "Do you need to save the new symbol?"
                                                          : "Do you need to save the modification?");
        EXPECT_EQ(prompter.Records()[0].caption, "ask");
        // The low four bits of a message box type hold its set of buttons; icon and default button
        // are kept in higher bits and masked off.
        EXPECT_EQ(prompter.Records()[0].type & 0xF, unsigned(ui::MB_YESNOCANCEL));
        EXPECT_EQ(View()->GetSymbol(), symbol);
        EXPECT_EQ(symbol->GetObjectID(), id);
        EXPECT_TRUE(symbol->IsModified());
        EXPECT_EQ(LibraryBytes(), bytes);
        EXPECT_EQ(Labels(), labels);
        EXPECT_EQ(Thumbnail(EntryId(0)), thumbnail);
        EXPECT_EQ(Library()->GetSymbolCount(), count);
        EXPECT_EQ(shelltest::MainWindowCount(), 1);
        // Empties the view directly, without a question, so that the modified symbol does not
        // trigger one in the next round.
        View()->SetSymbol(nullptr);
    }
}

TEST_F(SymbolLifecycleTest, NoDropsTheCopyAndTheEntryShowsWhatTheLibraryHolds) {
    CSymbol* symbol = Open(0);
    ASSERT_NE(symbol, nullptr);
    const unsigned id = symbol->GetObjectID();
    const std::string label = Labels()[0];
    const QImage thumbnail = Thumbnail(id);
    const std::string bytes = LibraryBytes();
    const size_t objects = symbol->GetDrawList().size();
    Draw(symbol);
    // Changes the name as well as the drawing, so that both kinds of edit have to be thrown away.
    View()->GetNameBox().SetWindowText("renamed in the box");
    prompter.AnswerMessage(ui::IDNO);
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    EXPECT_EQ(prompter.MessageTexts(), Records{"Do you need to save the modification?"});
    EXPECT_EQ(View()->GetSymbol(), nullptr);
    EXPECT_EQ(LibraryBytes(), bytes);
    // The count is compared with the one taken before Draw: the extra block went into the working
    // copy alone.
    EXPECT_EQ(Library()->FindSymbol(id)->GetDrawList().size(), objects) << "the library keeps its version";
    EXPECT_EQ(Labels()[0], label);
    EXPECT_EQ(Thumbnail(id), thumbnail) << "the entry is not drawn from the discarded edits";
}

TEST_F(SymbolLifecycleTest, YesStoresTheModificationAndDropsTheCopy) {
    CSymbol* symbol = Open(0);
    const unsigned id = symbol->GetObjectID();
    const size_t objects = symbol->GetDrawList().size();
    const QImage thumbnail = Thumbnail(id);
    Draw(symbol);
    View()->GetNameBox().SetWindowText("core router 2");
    prompter.AnswerMessage(ui::IDYES);
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    EXPECT_EQ(View()->GetSymbol(), nullptr);
    const CSymbol* stored = Library()->FindSymbol(id);
    EXPECT_EQ(stored->GetName(), "core router 2");
    // One more object than before, the block from Draw, and the thumbnail has to change with it.
    EXPECT_EQ(stored->GetDrawList().size(), objects + 1);
    EXPECT_FALSE(stored->IsModified());
    EXPECT_NE(LibraryBytes().find("core router 2"), std::string::npos);
    EXPECT_EQ(Labels()[0], "core router 2 01");
    EXPECT_NE(Thumbnail(id), thumbnail);
}

TEST_F(SymbolLifecycleTest, UnmodifiedLibrarySymbolSavesNothingAndClosesWithoutAQuestion) {
    CSymbol* symbol = Open(1);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetObjectID(), EntryId(1));
    EXPECT_NE(symbol, Library()->FindSymbol(EntryId(1))) << "the view edits a working copy";
    EXPECT_FALSE(symbol->IsModified());
    const auto written = WriteTime();
    // Saving an unmodified symbol is allowed and does nothing: the symbol stays in the view, and
    // the file's time stamp is compared at the end, after the close.
    frame->RouteCommand(ID_SYMBOL_SAVE);
    EXPECT_EQ(View()->GetSymbol(), symbol);
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    EXPECT_EQ(View()->GetSymbol(), nullptr);
    EXPECT_EQ(WriteTime(), written);
    EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(SymbolLifecycleTest, StoredSymbolReopensUnmodified) {
    Draw(New("spare router"));
    frame->RouteCommand(ID_SYMBOL_SAVE);
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    // A stored symbol is appended to the list of its type, so the last entry is the one just
    // saved.
    CSymbol* reopened = Open(Bar().GetOutlook().GetItemCount() - 1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetName(), "spare router");
    EXPECT_FALSE(reopened->IsModified());
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    // Only message texts are checked, because the dialog that New opened is among the records as
    // well.
    EXPECT_TRUE(prompter.MessageTexts().empty());
}

TEST_F(SymbolLifecycleTest, DeletingAnotherSymbolWorksWhileTheEditedOneIsRefused) {
    CSymbol* symbol = Open(0);
    const unsigned edited = symbol->GetObjectID();
    const unsigned other = EntryId(1);
    const int count = Library()->GetSymbolCount();

    Choose(1);
    // Answering No comes first, so the same selection can be used again for the deletion that goes
    // through.
    prompter.AnswerMessage(ui::IDNO);
    frame->RouteCommand(ID_SYMBOL_DELETE);
    EXPECT_EQ(Library()->GetSymbolCount(), count);
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].text, "Are you sure to delete this symbol?");
    EXPECT_EQ(prompter.Records()[0].caption, "warn");
    EXPECT_EQ(prompter.Records()[0].type & 0xF, unsigned(ui::MB_YESNO));

    prompter.Clear();
    prompter.AnswerMessage(ui::IDYES);
    frame->RouteCommand(ID_SYMBOL_DELETE);
    EXPECT_EQ(Library()->GetSymbolCount(), count - 1);
    EXPECT_EQ(Library()->FindSymbol(other), nullptr);
    // The view still edits entry 0 at this point, and deleting its neighbour must not disturb it.
    EXPECT_EQ(Bar().GetItemPosition(other), -1) << "the catalogue is relisted";
    EXPECT_EQ(View()->GetSymbol(), symbol);
    const std::string bytes = LibraryBytes();

    prompter.Clear();
    // The position is looked up again, since the deletion has rebuilt the list.
    Choose(Bar().GetItemPosition(edited));
    frame->RouteCommand(ID_SYMBOL_DELETE);
    // The refusal comes in place of the confirmation: a single notice with only an OK button, and
    // nothing is removed or written.
    EXPECT_EQ(prompter.MessageTexts(), Records{"the device symbol is editing."});
    EXPECT_EQ(prompter.Records()[0].caption, "Iconwright");
    EXPECT_EQ(prompter.Records()[0].type & 0xF, unsigned(ui::MB_OK));
    EXPECT_NE(Library()->FindSymbol(edited), nullptr);
    EXPECT_EQ(LibraryBytes(), bytes);
}

TEST_F(SymbolLifecycleTest, ClosingTheWindowAsksFirstAndCancelKeepsWindowAndLibrary) {
    Draw(Open(0));
    const int count = Library()->GetSymbolCount();
    prompter.AnswerMessage(ui::IDCANCEL);
    // The exit command asks the same question as closing the symbol does, and Cancel must keep the
    // window open.
    frame->RouteCommand(ui::ID_APP_EXIT);
    EXPECT_EQ(prompter.MessageTexts(), Records{"Do you need to save the modification?"});
    EXPECT_EQ(shelltest::MainWindowCount(), 1);
    EXPECT_EQ(Library()->GetSymbolCount(), count);

    const std::string bytes = LibraryBytes();
    prompter.AnswerMessage(ui::IDNO);
    frame->RouteCommand(ui::ID_APP_EXIT);
    // The window is gone after No, so the pointer is cleared to keep the clean-up from using it.
    frame = nullptr;
    EXPECT_EQ(shelltest::MainWindowCount(), 0);
    // Instance gives an empty manager after the release, hence a count of 0 although the file
    // still holds its symbols.
    EXPECT_EQ(CSymbolManager::Instance()->GetSymbolCount(), 0) << "the library was released";
    EXPECT_EQ(LibraryBytes(), bytes);
}

TEST_F(SymbolLifecycleTest, PropertiesStoreTheNewNameAndSizeAndTheWorkingCopyFollows) {
    CSymbol* symbol = Open(0);
    const unsigned id = symbol->GetObjectID();
    // The property command acts on the selected entry. Here that is also the symbol open in the
    // view, so the library's version and the working copy must both change.
    Choose(0);
    prompter.AnswerDialog([](ui::Dialog& d) {
        // The type of an existing symbol cannot be changed, so its box is disabled. The other
        // fields keep the values that the handler does not set.
        EXPECT_FALSE(d.GetComboBox(IDC_SYMBOL_TYPE).IsWindowEnabled());
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "backbone router");
        d.SetDlgItemText(IDC_ORIGIN_WIDTH, "520");
        d.ClickButton(ui::IDOK);
    });
    frame->RouteCommand(ID_SYMBOL_PROPERTY);
    const CSymbol* stored = Library()->FindSymbol(id);
    EXPECT_EQ(stored->GetName(), "backbone router");
    EXPECT_EQ(stored->GetOriginWidth(), 520);
    EXPECT_FALSE(stored->IsModified());
    EXPECT_NE(LibraryBytes().find("backbone router"), std::string::npos) << "the change is written";
    EXPECT_EQ(Labels()[0], "backbone router 01");
    EXPECT_EQ(symbol->GetName(), "backbone router");
    EXPECT_EQ(symbol->GetOriginWidth(), 520);
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_EQ(View()->GetNameBox().GetWindowText(), "backbone router");
    // The name box is placed from the symbol's width: with 520 its left edge lies at 520 - 115 =
    // 405, so the view has taken in the new size too.
    EXPECT_EQ(View()->GetNameBox().GetRect().left - View()->GetLogicalOrigin().x, 520 - 115);

    // A later save of the working copy keeps the change.
    Draw(symbol);
    // If the working copy had kept the old name and width, this save would write them back over
    // the change.
    frame->RouteCommand(ID_SYMBOL_SAVE);
    EXPECT_EQ(Library()->FindSymbol(id)->GetName(), "backbone router");
    EXPECT_EQ(Library()->FindSymbol(id)->GetOriginWidth(), 520);
    EXPECT_TRUE(prompter.MessageTexts().empty());

    // Cancel changes nothing; an entry without a symbol opens no dialog.
    const std::string bytes = LibraryBytes();
    prompter.Clear();
    // No answer is queued, so the dialog ends without OK. It leaves the single record counted
    // below, because selection -1 opens no dialog.
    frame->RouteCommand(ID_SYMBOL_PROPERTY);
    Choose(-1);
    frame->RouteCommand(ID_SYMBOL_PROPERTY);
    EXPECT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(LibraryBytes(), bytes);
}

TEST_F(SymbolLifecycleTest, FailedStoresKeepTheWorkingCopyAndTheLibraryFile) {
    struct Case {
        const char* what;
        bool newSymbol;
        unsigned command;
        int answer;
        const char* text;
    };
    const char* added = "Failed to save the modification.";
    const char* written = "Failed to save the modification of symbol.";
    // The answer 0 stands for a command that asks nothing. A new symbol and a library symbol fail
    // with different texts, as one is added and the other is updated.
    for (const Case& c : {Case{"Save new", true, ID_SYMBOL_SAVE, 0, added},
                          Case{"Close new, Yes", true, ID_SYMBOL_CLOSE, ui::IDYES, added},
                          Case{"New on new, Yes", true, ID_SYMBOL_NEW, ui::IDYES, added},
                          Case{"Save library symbol", false, ID_SYMBOL_SAVE, 0, written},
                          Case{"Close library symbol, Yes", false, ID_SYMBOL_CLOSE, ui::IDYES, written},
                          Case{"Open on library symbol, Yes", false, ID_SYMBOL_EDIT, ui::IDYES, written}}) {
        SCOPED_TRACE(c.what);
        CSymbol* symbol = c.newSymbol ? New("draft") : Open(0);
        Draw(symbol);
        const unsigned id = symbol->GetObjectID();
        // The stored name and object count are taken before the attempt, so that a library changed
        // in memory but not on disk would be noticed. A new symbol has no stored version to
        // compare.
        const std::string name = c.newSymbol ? "" : Library()->FindSymbol(id)->GetName();
        const size_t objects = c.newSymbol ? 0 : Library()->FindSymbol(id)->GetDrawList().size();
        const std::string bytes = LibraryBytes();
        const std::vector<std::string> labels = Labels();
        const int count = Library()->GetSymbolCount();
        View()->GetNameBox().SetWindowText("never stored");
        // Writes are blocked only after the symbol has been set up, so the store itself is what
        // fails.
        RefuseWrites();
        prompter.Clear();
        if (c.answer) {
            prompter.AnswerMessage(c.answer);
        }
        Choose(1);
        frame->RouteCommand(c.command);
        const std::vector<std::string> texts = prompter.MessageTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), c.text);
        EXPECT_EQ(prompter.Records().back().caption, "Iconwright");
        // With an answer there are two records, the question and the failure notice. New and Open
        // would add a dialog or replace the symbol if they carried on.
        EXPECT_EQ(prompter.Records().size(), c.answer ? 2u : 1u) << "the command stops after the failure";
        EXPECT_EQ(View()->GetSymbol(), symbol) << "the working copy stays in the view";
        EXPECT_EQ(symbol->GetObjectID(), id) << "a new symbol stays new";
        EXPECT_TRUE(symbol->IsModified());
        EXPECT_EQ(LibraryBytes(), bytes);
        EXPECT_EQ(Library()->GetSymbolCount(), count);
        EXPECT_EQ(Labels(), labels);
        if (!c.newSymbol) {
            EXPECT_EQ(Library()->FindSymbol(id)->GetName(), name) << "the library still matches its file";
            EXPECT_EQ(Library()->FindSymbol(id)->GetDrawList().size(), objects);
        }
        // Both steps reset the round: the folder accepts writes again, and the modified symbol
        // leaves the view without a question.
        AllowWrites();
        View()->SetSymbol(nullptr);
    }
}

TEST_F(SymbolLifecycleTest, FailuresOfOpenDeleteAndPropertiesLeaveEverythingAsItWas) {
    const unsigned first = EntryId(0);
    const std::string bytes = LibraryBytes();
    const int count = Library()->GetSymbolCount();

    RefuseWrites();
    Choose(0);
    prompter.AnswerMessage(ui::IDYES);
    frame->RouteCommand(ID_SYMBOL_DELETE);
    // The confirmation still comes first; the failure shows only when the library is written, and
    // the symbol must then be back in both library and catalogue.
    EXPECT_EQ(prompter.MessageTexts(),
              (Records{"Are you sure to delete this symbol?", "Failed to delete the device symbol."}));
    EXPECT_EQ(Library()->GetSymbolCount(), count);
    EXPECT_EQ(Bar().GetItemPosition(first), 0);

    prompter.Clear();
    prompter.AnswerDialog([](ui::Dialog& d) {
        d.SetDlgItemText(IDC_SYMBOL_NAME_EDIT, "never stored");
        d.ClickButton(ui::IDOK);
    });
    frame->RouteCommand(ID_SYMBOL_PROPERTY);
    EXPECT_EQ(prompter.MessageTexts(), Records{"Failed to save the modification of symbol."});
    EXPECT_EQ(LibraryBytes(), bytes);
    EXPECT_TRUE(Library()->FindSymbol(first)->IsModified()) << "the unstored change is still to be saved";
    AllowWrites();

    // Entries whose symbols have gone from the library.
    ASSERT_TRUE(Library()->DelSymbol(Library()->FindSymbol(first), false));
    // The symbol was removed from the library in memory only, and the catalogue was not told. Its
    // entry 0 therefore still carries an identifier that finds nothing. Edit and delete report
    // this, while the property command below stays silent.
    for (const auto& [command, text] :
         {std::pair<unsigned, const char*>{ID_SYMBOL_EDIT, "Can not pen device symbol."},
          {ID_SYMBOL_DELETE, "The device symbol is not found."}}) {
        prompter.Clear();
        Choose(0);
        frame->RouteCommand(command);
        EXPECT_EQ(prompter.MessageTexts(), Records{text});
        EXPECT_EQ(View()->GetSymbol(), nullptr);
    }
    prompter.Clear();
    frame->RouteCommand(ID_SYMBOL_PROPERTY);
    EXPECT_TRUE(prompter.Records().empty());
    EXPECT_EQ(LibraryBytes(), bytes);
}

TEST_F(SymbolLifecycleTest, WorkingCopyWhoseLibrarySymbolVanishedIsKept) {
    CSymbol* symbol = Open(0);
    Draw(symbol);
    ASSERT_TRUE(Library()->DelSymbol(Library()->FindSymbol(symbol->GetObjectID()), false));
    // Called with false it stores without asking, and with true it asks first. Only one question
    // is recorded over both calls, and even after Yes the outcome is NotInLibrary, with the
    // working copy still in the view.
    EXPECT_EQ(frame->SaveCurrentSymbol(false), SaveOutcome::NotInLibrary);
    prompter.AnswerMessage(ui::IDYES);
    EXPECT_EQ(frame->SaveCurrentSymbol(true), SaveOutcome::NotInLibrary);
    EXPECT_EQ(prompter.MessageTexts(), Records{"Do you need to save the modification?"});
    EXPECT_EQ(View()->GetSymbol(), symbol);
}

} // namespace

namespace {

// The working copy's history follows the library: stored is clean, and so is undone back to stored.
class EditHistoryTest : public SymbolLifecycleTest {
protected:
    // An edit through the view's commands: every object of the state shown cut.
    void CutEverything() {
        // Both commands take the route of a user's edit, so the cut is entered in the history and
        // can be undone. Objects that belong to other states are left in the symbol.
        frame->RouteCommand(ID_SELECT_ALL);
        frame->RouteCommand(ui::ID_EDIT_CUT);
    }
    void Key(int key) {
        QWindow* window = frame->GetWidget()->window()->windowHandle();
        // Shortcuts are delivered to the active window only, so the key has to wait for
        // activation. Control is always held down.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
    }
};

TEST_F(EditHistoryTest, UndoingBackToTheOpenedSymbolLetsCloseAskNothing) {
    CSymbol* symbol = Open(1);
    // With nothing to cut there would be no edit to undo, and the test would prove nothing.
    ASSERT_FALSE(symbol->GetDrawList().empty());
    CutEverything();
    EXPECT_TRUE(symbol->IsModified());
    frame->RouteCommand(ui::ID_EDIT_UNDO);
    // The flag follows the position in the history: one edit forward and one back ends at the
    // opened symbol, which counts as unmodified.
    EXPECT_FALSE(symbol->IsModified());
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    EXPECT_EQ(View()->GetSymbol(), nullptr);
    EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(EditHistoryTest, SaveMarksTheCleanStateThatUndoReturnsTo) {
    CSymbol* symbol = Open(1);
    CutEverything();
    frame->RouteCommand(ID_SYMBOL_SAVE);
    EXPECT_FALSE(symbol->IsModified());
    // The save made the state after the cut the clean one. Stepping back from it counts as a
    // modification, redo returns to it, and paste followed by undo returns to it once more.
    frame->RouteCommand(ui::ID_EDIT_UNDO);
    EXPECT_TRUE(symbol->IsModified()) << "the objects are back, the library has none";
    frame->RouteCommand(ui::ID_EDIT_REDO);
    EXPECT_FALSE(symbol->IsModified());
    frame->RouteCommand(ui::ID_EDIT_PASTE);
    EXPECT_TRUE(symbol->IsModified());
    frame->RouteCommand(ui::ID_EDIT_UNDO);
    const auto written = WriteTime();
    // The history stands at the saved state again, so closing neither asks nor writes.
    frame->RouteCommand(ID_SYMBOL_CLOSE);
    EXPECT_TRUE(prompter.Records().empty());
    EXPECT_EQ(WriteTime(), written);
}

TEST_F(EditHistoryTest, NewAndOpenStartTheHistoryAfresh) {
    Open(1);
    CutEverything();
    ASSERT_TRUE(frame->QueryCommandState(ui::ID_EDIT_UNDO).enabled);
    // New first asks about the cut symbol and then opens its own dialog. This answer serves the
    // question, and the one queued inside New serves the dialog.
    prompter.AnswerMessage(ui::IDNO); // the modification is not stored
    ASSERT_NE(New("edge router 9"), nullptr);
    // Undo must not reach back into the previous symbol, so the history starts out empty for the
    // new one.
    EXPECT_EQ(View()->GetHistory().Count(), 0);
    EXPECT_FALSE(frame->QueryCommandState(ui::ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(frame->QueryCommandState(ui::ID_EDIT_REDO).enabled);
}

TEST_F(EditHistoryTest, CtrlSSavesAndCtrlNAsksForANewSymbol) {
    CSymbol* symbol = Open(1);
    const size_t objects = Library()->FindSymbol(symbol->GetObjectID())->GetDrawList().size();
    CutEverything();
    // The time stamp is taken before the shortcut, so that a change proves that the file was
    // written.
    const auto written = WriteTime();
    Key(Qt::Key_S);
    EXPECT_FALSE(symbol->IsModified());
    EXPECT_NE(WriteTime(), written);
    EXPECT_TRUE(prompter.Records().empty());
    // Fewer objects rather than none, because the cut takes only those of the state on show.
    EXPECT_LT(Library()->FindSymbol(symbol->GetObjectID())->GetDrawList().size(), objects) << "stored";

    std::string asked;
    // Ctrl+S has just stored the symbol, so Ctrl+N goes straight to the dialog without a save
    // question. The handler notes the caption and cancels, which leaves the view as it is.
    prompter.AnswerDialog([&](ui::Dialog& dialog) {
        asked = dialog.GetWindowText();
        dialog.ClickButton(ui::IDCANCEL);
    });
    Key(Qt::Key_N);
    EXPECT_EQ(asked, "property of device symbol");
}

} // namespace

namespace {

TEST_F(EditHistoryTest, ZoomKeysStepInAndOutAndBackToActualSize) {
    Open(1);
    // The presses build on each other, starting from 100. Plus and equals both step in, from 100
    // to 150 and on to 200; minus returns to 150, zero jumps to 100, and a last minus goes below
    // it to 75.
    const struct {
        int key;
        int zoom;
    } presses[] = {{Qt::Key_Plus, 150},
                   {Qt::Key_Equal, 200},
                   {Qt::Key_Minus, 150},
                   {Qt::Key_0, 100},
                   {Qt::Key_Minus, 75}};
    for (const auto& press : presses) {
        Key(press.key);
        EXPECT_EQ(View()->GetZoom(), press.zoom) << press.key;
    }
}

} // namespace
