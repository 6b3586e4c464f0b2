/*
 * Starts the real application through a shared fixture and checks what a user would find: docked
 * bars, menus, the state list, the symbol catalogue, the animated icon, the About box and exit.
 * Most tests call Start() first and then reach the window through the fixture's frame, sending
 * commands with RouteCommand and reading the effect from widgets and command states. Message boxes
 * and dialogs go to a scripted prompter, whose records show what was asked or that nothing was.
 * Tests of failing starts change the library file or program path before Start(), because the
 * library is located and loaded during it. Two smaller groups test the library folder search and
 * the icon class without a window.
 */
#include <chrono>
#include <thread>

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>

#include <ui/BarsFit.h>
#include <ui/Dialog.h>
#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_shell/LibraryFolder.h"
#include "iconwright_shell/StateBits.h"
#include "sketchery/CSymbol.h"
#include "support/ShellFixture.h"
#include "testsupport/TempFolder.h"

namespace {

using namespace iconwright;
using shelltest::MainWindowCount;
using MainFrameTest = shelltest::ShellFixture;

TEST_F(MainFrameTest, StartupBuildsTheFrameWithItsBarsTitlesAndDocking) {
    // An assertion, not an expectation: what follows dereferences frame, so a failed start has to
    // end the test here.
    ASSERT_TRUE(Start());
    EXPECT_EQ(frame->GetWindowText(), "Iconwrightor");
    EXPECT_EQ(frame->GetMainWindow()->size(), QSize(802, 610));
    EXPECT_TRUE(ui::BarsFit(*frame)) << "the whole menu bar and every tool bar show at that size";
    EXPECT_TRUE(frame->IsWindowVisible());
    ASSERT_NE(frame->GetEditView(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), frame->GetEditView());
    EXPECT_EQ(frame->GetEditView()->GetDlgCtrlID(), ui::AFX_IDW_PANE_FIRST);

    struct Bar {
        unsigned id;
        const char* title;
        ui::DWORD side;
        ui::DWORD docking;
    };
    // The last entry is the exception: the symbol bar may dock only on the left, so its docking
    // value equals its side, while the other four accept any side.
    for (const Bar& bar : {Bar{128, "Main ToolBar", ui::CBRS_ALIGN_TOP, ui::CBRS_ALIGN_ANY},
                           Bar{130, "Select drawing Object", ui::CBRS_ALIGN_TOP, ui::CBRS_ALIGN_ANY},
                           Bar{132, "auxiliary editing", ui::CBRS_ALIGN_BOTTOM, ui::CBRS_ALIGN_ANY},
                           Bar{135, "Select drawing parameter", ui::CBRS_ALIGN_BOTTOM, ui::CBRS_ALIGN_ANY},
                           Bar{134, "Symbol Manager", ui::CBRS_ALIGN_LEFT, ui::CBRS_ALIGN_LEFT}}) {
        SCOPED_TRACE(bar.title);
        ui::ControlBar* control = frame->GetControlBar(bar.id);
        // Ends the test before an unknown bar id leads to a null dereference below.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetWindowText(), bar.title);
        EXPECT_EQ(control->GetDockedSide(), bar.side);
        EXPECT_EQ(control->GetEnabledDocking(), bar.docking);
        EXPECT_TRUE(control->IsWindowVisible());
    }
    EXPECT_EQ(frame->GetSymbolBar().GetDefaultSize(), ui::Size(141, 490));
    EXPECT_EQ(frame->GetSymbolBar().GetClientRect().Width(), 141);
    // The object bar sits right of the main bar on its row, the auxiliary bar right of the parameter bar.
    for (auto [left, right] : {std::pair<ui::Wnd*, ui::Wnd*>{&frame->GetMainBar(), &frame->GetObjectBar()},
                               {&frame->GetParaBar(), &frame->GetAuxBar()}}) {
        // QRect::right() is left + width - 1, so a bar that starts directly after its neighbour
        // passes: a left bar at 0 with width 100 gives 99, and the right one may start at 100.
        const QRect l = left->GetWidget()->geometry();
        const QRect r = right->GetWidget()->geometry();
        EXPECT_EQ(r.top(), l.top()) << left->GetWindowText();
        EXPECT_GE(r.left(), l.right()) << left->GetWindowText();
    }
    // The state box takes the place of button 32833, 100 pixels wide.
    EXPECT_EQ(frame->GetMainBar().CommandToIndex(IDC_STATE_SELECT), 12);
    EXPECT_EQ(frame->GetMainBar().GetButtonCtrl(IDC_STATE_SELECT), frame->GetStateBox().GetBox());
    EXPECT_EQ(frame->GetStateBox().GetBox()->width(), 100);
    EXPECT_EQ(frame->GetSymbolBar().menuEnabled, 1);
    EXPECT_EQ(frame->GetMainBar().GetCount(), 16);
    EXPECT_EQ(frame->GetAuxBar().GetCount(), 19);
    EXPECT_EQ(frame->GetParaBar().GetEditView(), frame->GetEditView());

    EXPECT_EQ(frame->GetTimerID(), kAnimateTimerId);
    // A nonzero token means the imaging library was started; ExitInstance sets it back to 0.
    EXPECT_NE(app.GetGdiplusToken(), 0u);
    EXPECT_EQ(app.GetRegistryKey(), "Zentrilo");
    EXPECT_EQ(app.GetMruCount(), 4u);
    EXPECT_GE(CSymbolManager::Instance()->GetSymbolCount(), 12);
    // A normal start must not ask or report anything. The failing starts further down are told
    // apart by this same record list.
    EXPECT_TRUE(prompter.Records().empty());
}

// Each popup as "text=id" entries, "-" for a separator.
TEST_F(MainFrameTest, MenuHoldsTheFileEditAndHelpItems) {
    ASSERT_TRUE(Start());
    // The tab in an item's text separates the label from its shortcut column, and & marks the
    // mnemonic letter. The number after = is the command id stored as the action's data, so a
    // changed id fails here even when the text is right.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"File (&F)",
         {"New\tCtrl+N(&N)=32775", "Close...\tCtrl+C(&C)=32774", "Save\tCtrl+S(&S)=32776", "Export...=32910",
          "Open library...=32912", "New library...=32913", "-", "Exit(&X)=57665"}},
        {"Edit(&E)",
         {"Undo\tCtrl+Z(&U)=57643", "Redo\tCtrl+Y(&R)=57644", "-", "Cut\tCtrl+X(&T)=57635",
          "Copy\tCtrl+C(&C)=57634", "Paste\tCtrl+V(&P)=57637"}},
        {"Help(&H)", {"About Iconwright(&A)...=57664"}},
    };
    // The loop indexes expected with the frame's popup count, so unequal counts must stop the test
    // before it reads past the end.
    ASSERT_EQ(frame->GetMenuPopupCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < frame->GetMenuPopupCount(); ++i) {
        const QMenu* popup = frame->GetMenuPopup(i);
        QStringList items;
        for (const QAction* action : popup->actions()) {
            // A separator has neither text nor id to compare, so it becomes a plain dash. It still
            // takes a place in the list, which keeps the grouping under test.
            items << (action->isSeparator() ? "-" : action->text() + "=" + action->data().toString());
        }
        EXPECT_EQ(popup->title(), expected[i].first);
        EXPECT_EQ(items, expected[i].second) << items.join(", ").toStdString();
    }
}

TEST_F(MainFrameTest, StateBoxListsTheThirteenStatesWithTheirValues) {
    ASSERT_TRUE(Start());
    CFlatCombox& box = frame->GetStateBox();
    ASSERT_EQ(box.GetCount(), kStateCount);
    for (int row = 0; row < kStateCount; ++row) {
        EXPECT_EQ(box.GetLBText(row), stateBits[row].text);
        // The item data is a single bit chosen by the row: row 0 gives 0x0001, row 9 gives 0x0200
        // and row 12 gives 0x1000. Reordering the rows would therefore change the state values
        // too.
        EXPECT_EQ(box.GetItemData(row), 1 << row);
    }
    EXPECT_EQ(box.GetLBText(12), "Alarm");
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_FALSE(box.GetBox()->isEditable()) << "a drop-down list";
    EXPECT_EQ(frame->GetSelectedStateBit(), 0x0001);
    // The edit view shows a symbol it takes in the selected state.
    for (const auto& [row, state] : {std::pair{9, 0x0200}, {12, 0x1000}, {-1, -1}}) {
        // Row -1 clears the selection, and the selected state is then -1 rather than 0 or the
        // previous bit.
        box.SetCurSel(row);
        EXPECT_EQ(frame->GetSelectedStateBit(), state) << row;
        // A new symbol is set on each pass, after the row has changed, so the state read back
        // belongs to this selection and not to a symbol from an earlier pass.
        frame->GetEditView()->SetSymbol(new CSymbol(101));
        EXPECT_EQ(frame->GetEditView()->GetSymbol()->GetActiveState(), state) << row;
    }
}

TEST_F(MainFrameTest, MissingLibraryShowsTheFailureAndNoWindowStays) {
    // Has to happen before Start(), which is where the library is read.
    std::filesystem::remove(root / "Resource" / CSymbolManager::kLibraryFileName);
    // Capturing must begin before Start() and end before the checks, so that the text holds what
    // the start wrote.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start());
    const std::string err = testing::internal::GetCapturedStderr();
    // Matches only the part up to the colon and space; the reason that follows is left open. The
    // folder is expected with a closing slash.
    EXPECT_NE(
        err.find("iconwright: cannot load the symbol library in " + (root / "Resource").string() + "/: "),
        std::string::npos)
        << err;
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<std::string>{"Failed to load the symbol library."}));
    EXPECT_EQ(prompter.Records()[0].caption, "Iconwright");
    // The low four bits of a message box type select its buttons, and icon flags lie above them. A
    // type of 0x10 masked with 0xF gives 0, which is MB_OK.
    EXPECT_EQ(prompter.Records()[0].type & 0xF, ui::MB_OK);
    EXPECT_EQ(MainWindowCount(), 0);
}

TEST_F(MainFrameTest, ProgramPathWithOneSeparatorCreatesNoWindowAndSaysNothing) {
    // Such a path has no folder above the program's own, so no library folder can be derived.
    // Unlike a missing library file, this ends the start without a message.
    app.SetModuleFileName("/iconwright");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(prompter.Records().empty());
    EXPECT_EQ(MainWindowCount(), 0);
}

TEST(LibraryFolderTest, ParentOfTheProgramsFolderPlusResource) {
    struct Case {
        const char* program;
        bool ok;
        const char* folder;
    };
    // The program name and its folder are dropped and Resource/ is appended:
    // /opt/tools/bin/iconwright becomes /opt/tools/Resource/. With /bin/iconwright nothing is left
    // before the second separator, which gives /Resource/. Fewer than two separators make the
    // function return false.
    for (const Case& c : {Case{"/opt/tools/bin/iconwright", true, "/opt/tools/Resource/"},
                          Case{"/bin/iconwright", true, "/Resource/"}, Case{"/iconwright", false, ""},
                          Case{"iconwright", false, ""}}) {
        std::string folder;
        EXPECT_EQ(LibraryFolderFromProgramPath(c.program, folder), c.ok) << c.program;
        // The output text is compared only on success; its content after a failure is not part of
        // the contract tested here.
        if (c.ok) {
            EXPECT_EQ(folder, c.folder);
        }
    }
}

TEST(LibraryFolderTest, AnInstallationsSharedFolderServesWhenNoResourceFolderIsBeside) {
    testsupport::TempFolder temp;
    const std::string program = temp.File("usr/bin/iconwright");
    // Only the shared folder exists at this point, so the first lookup has to fall back to it.
    std::filesystem::create_directories(temp.File("usr/share/iconwright/Resource"));
    std::string folder;
    ASSERT_TRUE(LibraryFolderFromProgramPath(program, folder));
    EXPECT_EQ(folder, temp.File("usr/share/iconwright/Resource/"));
    // Now both folders exist, and the one beside the program's folder must win. The same string is
    // passed again, so the second call also has to replace the earlier result rather than append
    // to it.
    std::filesystem::create_directories(temp.File("usr/Resource"));
    ASSERT_TRUE(LibraryFolderFromProgramPath(program, folder));
    EXPECT_EQ(folder, temp.File("usr/Resource/"));
}

TEST_F(MainFrameTest, CloseAndSaveAreEnabledOnlyWhileASymbolIsEdited) {
    ASSERT_TRUE(Start());
    // New needs no symbol in the editor, in contrast to Close and Save, which are checked before
    // and after one is set.
    EXPECT_TRUE(frame->QueryCommandState(ID_SYMBOL_NEW).enabled);
    for (unsigned id : {ID_SYMBOL_CLOSE, ID_SYMBOL_SAVE}) {
        EXPECT_FALSE(frame->QueryCommandState(id).enabled) << id;
    }
    frame->GetEditView()->SetSymbol(new CSymbol(101));
    for (unsigned id : {ID_SYMBOL_CLOSE, ID_SYMBOL_SAVE}) {
        EXPECT_TRUE(frame->QueryCommandState(id).enabled) << id;
    }
    for (unsigned id : {IDC_LINE_COLOR, IDC_FILL_COLOR, IDC_BACK_COLOR}) {
        EXPECT_TRUE(frame->QueryCommandState(id).enabled) << id;
    }
}

TEST_F(MainFrameTest, CatalogueListsTheSampleLibrarysSymbolsOfTheChosenType) {
    ASSERT_TRUE(Start());
    CSymbolBar& bar = frame->GetSymbolBar();
    EXPECT_EQ(bar.GetTypeBox().GetCurSel(), 0);
    EXPECT_EQ(bar.GetOutlook().GetFolderText(0), "Router");
    std::vector<CSymbol*> routers;
    // The expected list comes from the symbol manager for the bar's current type, so the test
    // follows the sample library's content instead of fixing names and ids.
    CSymbolManager::Instance()->FindSymbolList(bar.currentType, routers);
    // Without at least one router the loop below would check nothing and still pass.
    ASSERT_FALSE(routers.empty());
    ASSERT_EQ(bar.GetOutlook().GetItemCount(), static_cast<int>(routers.size()));
    for (int n = 0; n < static_cast<int>(routers.size()); ++n) {
        // Each entry shows the symbol's name with 01 after it, while the item data carries the
        // object id that leads back to the symbol.
        EXPECT_EQ(bar.GetOutlook().GetItemText(n), routers[n]->GetName() + " 01");
        EXPECT_EQ(bar.GetOutlook().GetItemData(n), routers[n]->GetObjectID());
    }
    // The symbol commands of the context menu are the frame's.
    for (unsigned id : {ID_SYMBOL_EDIT, ID_SYMBOL_DELETE, ID_SYMBOL_PROPERTY}) {
        EXPECT_TRUE(frame->QueryCommandState(id).enabled) << id;
    }
    bar.GetTypeBox().SetCurSel(15);
    // QComboBox sends activated only when a user picks an entry, so selecting the row in code is
    // not enough. Emitting it by hand makes the bar refill its list.
    emit bar.GetTypeBox().GetBox()->activated(15);
    EXPECT_EQ(bar.GetOutlook().GetFolderText(0), "Server");
    EXPECT_EQ(bar.GetOutlook().GetItemCount(), 2);
    // The picture is kept for viewing in the test's temporary folder; its content is not compared.
    frame->GetMainWindow()->grab().save(
        QString::fromStdString(testing::TempDir() + "main-window-servers.png"));
}

// Each toggle hides a visible bar and shows a hidden one; its check mark follows the bar.
TEST_F(MainFrameTest, BarTogglesFlipTheBarsAndTheirCheckMarks) {
    ASSERT_TRUE(Start());
    const std::pair<unsigned, ui::ControlBar*> toggles[] = {
        {ID_VIEW_MAINBAR, &frame->GetMainBar()},     {ID_VIEW_SYMBOLBAR, &frame->GetSymbolBar()},
        {ID_VIEW_PARABAR, &frame->GetParaBar()},     {ID_VIEW_AUXBAR, &frame->GetAuxBar()},
        {ID_VIEW_OBJECTBAR, &frame->GetObjectBar()},
    };
    for (const auto& [id, bar] : toggles) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame->QueryCommandState(id).enabled);
        EXPECT_TRUE(frame->QueryCommandState(id).checked);
        // The command runs twice per bar, so each bar is visible again before the next one is
        // tried.
        ASSERT_TRUE(frame->RouteCommand(id));
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_FALSE(frame->QueryCommandState(id).checked);
        ASSERT_TRUE(frame->RouteCommand(id));
        EXPECT_TRUE(bar->IsWindowVisible());
        EXPECT_TRUE(frame->QueryCommandState(id).checked);
    }
}

TEST_F(MainFrameTest, IconCyclesItsFourFramesOnTheTimer) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(frame->GetAnimateIcon().GetFrameCount(), 4);
    std::vector<int> seen;
    // Read before the loop so that only changes are recorded. As the expected list begins with 0,
    // the frame at this moment must be a different one.
    int last = frame->GetAnimateIcon().GetCurrentFrame();
    QElapsedTimer clock;
    clock.start();
    // Five changes cover the four frames and the wrap back to the first. The five-second limit
    // keeps a stopped timer from hanging the test.
    while (seen.size() < 5 && clock.elapsed() < 5000) {
        // Timer messages are delivered only while messages are pumped. The short sleep at the end
        // of the pass keeps polling frequent enough to see each frame without spinning.
        ui::PumpMessages();
        const int now = frame->GetAnimateIcon().GetCurrentFrame();
        if (now != last) {
            seen.push_back(now);
            last = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
    // Frame 0 is on show again: black is see-through, its picture is not.
    const QImage icon = frame->GetMainWindow()->windowIcon().pixmap(16, 16).toImage();
    // Guards the pixel reads below, which need an image at least nine pixels wide.
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(8, 0)), 255);
}

TEST(AnimateIconTest, NeedsFramesBeforeItCanShowOne) {
    CAnimateIcon icon;
    // An icon without images reports -99 frames and current frame -1, values that no loaded list
    // could give.
    EXPECT_EQ(icon.GetFrameCount(), -99);
    EXPECT_EQ(icon.GetCurrentFrame(), -1);
    EXPECT_FALSE(icon.ShowNextImage());
    // A refused image list must leave the icon as it was: the next image still cannot be shown and
    // the count stays -99.
    EXPECT_FALSE(icon.SetImageList(QImage(64, 16, QImage::Format_RGB32), 0, ui::RGB(0, 0, 0)));
    EXPECT_FALSE(icon.ShowNextImage());
    EXPECT_EQ(icon.GetFrameCount(), -99);
}

TEST_F(MainFrameTest, ExitInstanceReleasesTheImagingToken) {
    ASSERT_TRUE(Start());
    // Copied first because ExitInstance resets the application's token to 0, and the old value is
    // needed to ask whether that session has ended.
    const Gdiplus::ULONG_PTR token = app.GetGdiplusToken();
    EXPECT_TRUE(Gdiplus::GdiplusIsStarted(token));
    app.ExitInstance();
    EXPECT_FALSE(Gdiplus::GdiplusIsStarted(token));
    EXPECT_EQ(app.GetGdiplusToken(), 0u);
}

TEST_F(MainFrameTest, AboutShowsTheAboutBox) {
    ASSERT_TRUE(Start());
    QStringList texts;
    // The answer has to be prepared before the command is routed, since the handler runs while the
    // dialog is open. It collects the label texts then and closes the dialog with OK.
    prompter.AnswerDialog([&](ui::Dialog& dialog) {
        for (const QLabel* label : dialog.GetDialog()->findChildren<QLabel*>()) {
            texts << label->text();
        }
        EXPECT_EQ(dialog.GetDialog()->windowTitle(), "About Iconwright");
        EXPECT_TRUE(dialog.ClickButton(ui::IDOK));
    });
    ASSERT_TRUE(frame->RouteCommand(ui::ID_APP_ABOUT));
    // Makes sure there is exactly one record before the first is read.
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].kind, ui::ScriptedPrompter::Kind::Dialog);
    EXPECT_EQ(prompter.Records()[0].text, "About Iconwright");
    EXPECT_EQ(prompter.Records()[0].dialogId, IDD_ABOUTBOX);
    EXPECT_EQ(prompter.Records()[0].answer, ui::IDOK);
    EXPECT_TRUE(texts.contains("Iconwright Version 1.0")) << texts.join(", ").toStdString();
}

TEST_F(MainFrameTest, ExitClosesTheWindowAndReleasesTheLibrary) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(frame->RouteCommand(ui::ID_APP_EXIT));
    // Clears the fixture's pointer, because the window it referred to has just been closed.
    frame = nullptr;
    EXPECT_EQ(MainWindowCount(), 0);
    // The count was at least 12 after startup, so 0 shows that leaving the program emptied the
    // shared manager.
    EXPECT_EQ(CSymbolManager::Instance()->GetSymbolCount(), 0);
}

} // namespace
