/*
 * Tests the symbol catalogue bar inside a real docking frame, from the type box and the list of
 * thumbnails to the context menu. The fixture fills the CSymbolManager singleton first, then Open
 * creates the frame, whose bar lists the symbols of the selected type. Mouse input goes through Qt
 * to the list, menu choices are answered by the scripted prompter, and the resulting commands end
 * up in the frame's record. Changes to the library reach the bar only when a test calls
 * SymbolCatalogueUpdate or selects a type again, so the tests change the library first and notify
 * afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include <pierline/CCJFrameWnd.h>
#include <ui/ControlId.h>
#include <ui/Cursor.h>
#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/Trace.h>
#include <ui/WinApp.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CSymbolBar.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"

namespace {

using namespace iconwright;

constexpr short kRouter = 101;
constexpr short kSwitch = 102;
constexpr short kHub = 104;

// A docking frame holding the catalogue as the main window does, recording the commands it receives.
class CatalogueFrame : public CCJFrameWnd {
public:
    // The frame is a member of the fixture, so it must not delete itself when its window is
    // destroyed.
    CatalogueFrame() {
        m_bAutoDelete = false;
        SetInitialSize(400, 610);
        // The property command is recorded through this range too, so its identifier has to lie
        // between those for edit and delete. Export is mapped on its own.
        MapCommandRange(ID_SYMBOL_EDIT, ID_SYMBOL_DELETE, [this](unsigned id) { commands.push_back(id); });
        MapCommand(ID_CATALOGUE_EXPORT, [this] { commands.push_back(ID_CATALOGUE_EXPORT); });
    }
    // Returning -1 makes the creation fail. The frame has to accept docking bars before the bar
    // can be docked, and the base class has to create the window before the bar gets it as parent.
    int OnCreate() override {
        if (CCJFrameWnd::OnCreate() == -1 ||
            !bar.Create(this, IDW_SYMBOLBAR, "Symbol Manager", ui::Size(141, 490),
                        ui::CBRS_LEFT | ui::CBRS_GRIPPER)) {
            return -1;
        }
        EnableDockingSizeBar(ui::CBRS_ALIGN_ANY, 0);
        bar.EnableDocking(ui::CBRS_ALIGN_LEFT);
        DockSizeBar(&bar);
        // The context menu opens only while this flag is set; one test clears it to see the menu
        // stay away.
        bar.menuEnabled = 1;
        bar.ShowWindow(ui::SW_SHOW);
        return 0;
    }
    CSymbolBar bar;
    std::vector<unsigned> commands;
};

// A library symbol of `type`: a filled square whose colour tells symbols apart.
CSymbol* MakeSymbol(unsigned id, short type, const std::string& name, ui::COLORREF fill) {
    // The two points are opposite corners around (200, 200), so the middle pixel of a thumbnail
    // lies well inside the square. The line takes the fill colour as well, leaving one colour to
    // test for. The caller passes the symbol on to the library and does not delete it.
    auto* symbol = new CSymbol(type);
    symbol->SetObjectID(id);
    symbol->SetName(name);
    auto* square = new CDrawBase(4);
    square->AddPoint(QPointF(50, 50));
    square->AddPoint(QPointF(350, 350));
    square->SetFillColor(fill);
    square->SetLineColor(fill);
    symbol->AddDrawItem(square);
    return symbol;
}

class SymbolBarTest : public ::testing::Test {
protected:
    // Six routers get the identifiers 1 to 6, so list position n holds identifier n + 1. The one
    // switch checks that only the selected type is listed. All this happens before Open, because
    // the bar builds its list while it is being created.
    void SetUp() override {
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
        library = CSymbolManager::Instance();
        for (unsigned i = 1; i <= 6; ++i) {
            library->AddSymbol(MakeSymbol(i, kRouter, "router " + std::to_string(i), ui::RGB(200, 0, 0)),
                               false);
        }
        library->AddSymbol(MakeSymbol(20, kSwitch, "switch", ui::RGB(0, 0, 200)), false);
    }
    void TearDown() override {
        // The window goes first and pending messages are handled next, so that no catalogue still
        // lists the symbols when the library is released.
        frame.DestroyWindow();
        ui::PumpMessages();
        CSymbolManager::Release();
    }
    void Open() {
        ASSERT_TRUE(frame.CreateFrame("catalogue", ui::Rect(0, 0, 400, 610)));
        frame.ShowWindow(ui::SW_SHOWNORMAL);
        // Simulated clicks are sent to the native window, so it has to be on screen before a test
        // uses the mouse.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(static_cast<QWidget*>(frame.GetMainWindow())));
        ui::PumpMessages();
        bar().UpdateWindow();
        outlook().UpdateWindow();
    }
    CSymbolBar& bar() { return frame.bar; }
    COutlookWnd& outlook() { return frame.bar.GetOutlook(); }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < outlook().GetItemCount(); ++i)
            labels.push_back(outlook().GetItemText(i));
        return labels;
    }
    // Clicks the centre of an entry's icon. The event needs coordinates relative to the top-level
    // window, while the cursor is set in screen coordinates; both are mapped from the same point,
    // so code that asks for the cursor position agrees with the event.
    void MouseOn(int index, Qt::MouseButton button, bool twice = false) {
        QWidget* widget = outlook().GetWidget();
        const ui::Point p = outlook().GetIconRect(index).CenterPoint();
        const QPoint at = widget->mapTo(widget->window(), QPoint(p.x, p.y));
        ui::SetCursorPos(widget->mapToGlobal(QPoint(p.x, p.y)).x(),
                         widget->mapToGlobal(QPoint(p.x, p.y)).y());
        if (twice)
            QTest::mouseDClick(widget->window()->windowHandle(), button, Qt::NoModifier, at);
        else
            QTest::mouseClick(widget->window()->windowHandle(), button, Qt::NoModifier, at);
    }
    void SelectType(int row) {
        // QComboBox emits activated for a choice by the user and not for a row set in code, so the
        // signal is sent by hand to make the bar react.
        bar().GetTypeBox().SetCurSel(row);
        emit bar().GetTypeBox().GetBox()->activated(row);
    }

    CSymbolManager* library = nullptr;
    // Declared before the frame and therefore destroyed after it, so the prompter is there for as
    // long as the frame lives.
    ui::ScriptedPrompter prompter;
    CatalogueFrame frame;
};

TEST_F(SymbolBarTest, CreationBuildsTheListTheTypeBoxAndTheFirstType) {
    Open();
    EXPECT_EQ(outlook().GetDlgCtrlID(), CSymbolBar::kOutlookId);
    EXPECT_EQ(ui::GetControlId(bar().GetTypeBox().GetBox()), CSymbolBar::kTypeBoxId);
    ASSERT_EQ(bar().GetTypeBox().GetCount(), kSymbolTypeCount);
    for (int i = 0; i < kSymbolTypeCount; ++i) {
        // The rows follow the order of gSymbolInfo and carry their table index as data, not the
        // type code: row 0 stands for type 101.
        EXPECT_EQ(bar().GetTypeBox().GetLBText(i), gSymbolInfo[i].szName);
        EXPECT_EQ(bar().GetTypeBox().GetItemData(i), i);
    }
    EXPECT_EQ(bar().GetTypeBox().GetCurSel(), 0);
    EXPECT_EQ(bar().currentType, kRouter);
    EXPECT_EQ(outlook().GetFolderCount(), 1);
    EXPECT_EQ(outlook().GetFolderText(0), "Router");
    EXPECT_TRUE(outlook().IsAnimating());
    EXPECT_EQ(outlook().GetOwner(), &bar());
    // Entry n: images 2n and 2n + 1, the first on show, labelled "01", valued with the identifier.
    ASSERT_EQ(outlook().GetItemCount(), 6);
    EXPECT_EQ(bar().GetImageList().GetImageCount(), 12);
    EXPECT_EQ(bar().GetImageList().GetIconSize(), ui::Size(64, 64));
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(outlook().GetItemText(n), "router " + std::to_string(n + 1) + " 01");
        EXPECT_EQ(outlook().GetItemImage(n), 2 * n);
        EXPECT_EQ(outlook().GetItemData(n), unsigned(n + 1));
        EXPECT_EQ(bar().GetItemPosition(n + 1), n);
    }
    // An identifier that is not listed gives -1, which callers have to check before using it as a
    // position.
    EXPECT_EQ(bar().GetItemPosition(99), -1);
    // The rendering shows the red square; its silhouette is black.
    EXPECT_EQ(QColor(bar().GetImageList().GetImage(0).pixel(32, 32)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(bar().GetImageList().GetImage(1).pixel(32, 32)), QColor(0, 0, 0));
    // The type box's font: "MS Serif" of 11 pixels, an installed serif face where that is missing.
    const QFont font = bar().GetTypeBox().GetBox()->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.styleHint(), QFont::Serif);
    EXPECT_NE(QFontInfo(font).family().toLower().indexOf("serif"), -1)
        << QFontInfo(font).family().toStdString();
    EXPECT_EQ(bar().GetTypeFont().lfFaceName, "MS Serif");
}

TEST_F(SymbolBarTest, LayoutKeepsTheTypeBandAtTheBottom) {
    Open();
    const ui::Rect inside = bar().GetClientRect();
    const QRect list = outlook().GetWidget()->geometry();
    // The lowest 22 pixels belong to the type box and the list takes the rest, both over the full
    // width.
    EXPECT_EQ(list, QRect(0, 0, inside.Width(), inside.Height() - 22));
    EXPECT_EQ(bar().GetTypeBox().GetBox()->geometry().top(), inside.Height() - 22);
    EXPECT_EQ(bar().GetTypeBox().GetBox()->width(), inside.Width());
    bar().UpdateWindow();
    frame.GetMainWindow()->grab().save(QString::fromStdString(testing::TempDir() + "catalogue.png"));
}

TEST_F(SymbolBarTest, ATypeWithoutSymbolsShowsAnEmptyFolderWithItsName) {
    Open();
    // Row 3 is the hub type, for which the fixture adds nothing. The old entries, images and
    // symbol list must all go, and selecting row 1 afterwards must fill the list again.
    SelectType(3);
    EXPECT_EQ(bar().currentType, kHub);
    EXPECT_EQ(outlook().GetFolderText(0), "Hub");
    EXPECT_EQ(outlook().GetItemCount(), 0);
    EXPECT_EQ(bar().GetImageList().GetImageCount(), 0);
    EXPECT_TRUE(bar().GetSymbolList().empty());
    SelectType(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"switch 01"}));
}

TEST_F(SymbolBarTest, DoubleClickFlipsTheThumbnailAndBack) {
    Open();
    MouseOn(2, Qt::LeftButton, true);
    EXPECT_EQ(bar().catalogueSelection, 2);
    // Entry 2 owns images 4 and 5. The double-click moves it from 4 to 5 and its label from 01 to
    // 02, and a second one takes both back.
    EXPECT_EQ(outlook().GetItemImage(2), 5);
    EXPECT_EQ(outlook().GetItemText(2), "router 3 02");
    MouseOn(2, Qt::LeftButton, true);
    EXPECT_EQ(outlook().GetItemImage(2), 4);
    EXPECT_EQ(outlook().GetItemText(2), "router 3 01");
}

TEST_F(SymbolBarTest, RefreshKeepsTheShownRendering) {
    Open();
    // Flips entry 1 to its second image, number 3, so that the refresh has a state other than the
    // default to preserve.
    MouseOn(1, Qt::LeftButton, true);
    CSymbol* symbol = library->FindSymbol(2);
    symbol->SetName("edge router");
    static_cast<CDrawBase*>(symbol->GetDrawList().front().get())->SetFillColor(ui::RGB(0, 160, 0));
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueRefresh, symbol), 0);
    EXPECT_EQ(outlook().GetItemText(1), "edge router 02");
    EXPECT_EQ(outlook().GetItemImage(1), 3);
    // Image 2 is the coloured rendering of entry 1. It is redrawn in green although the entry is
    // showing image 3, so both pictures are renewed in place and the count stays at 12.
    EXPECT_EQ(QColor(bar().GetImageList().GetImage(2).pixel(32, 32)), QColor(0, 160, 0));
    EXPECT_EQ(outlook().GetItemCount(), 6);
    // A symbol without an entry changes nothing.
    CSymbol stranger(kRouter);
    // This symbol lives on the stack and is never handed to the library. Neither it nor a null
    // pointer may disturb the list, and both calls still return 0.
    stranger.SetObjectID(77);
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueRefresh, &stranger), 0);
    EXPECT_EQ(bar().GetImageList().GetImageCount(), 12);
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueRefresh, nullptr), 0);
}

TEST_F(SymbolBarTest, AddAndRemoveEntriesOfTheListedType) {
    Open();
    CSymbol* added = MakeSymbol(30, kRouter, "core", ui::RGB(0, 0, 0));
    ASSERT_TRUE(library->AddSymbol(added, false));
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueAdd, added), 0);
    // The new entry goes to the end: position 6, with images 12 and 13 following the twelve
    // already there.
    EXPECT_EQ(bar().GetItemPosition(30), 6);
    EXPECT_EQ(outlook().GetItemText(6), "core 01");
    EXPECT_EQ(outlook().GetItemImage(6), 12);
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueRemove, library->FindSymbol(3)), 0);
    EXPECT_EQ(bar().GetItemPosition(3), -1);
    EXPECT_EQ(outlook().GetItemCount(), 6);
    // An entry added after a removal shows its own pictures.
    CSymbol* later = MakeSymbol(31, kRouter, "late", ui::RGB(0, 0, 200));
    ASSERT_TRUE(library->AddSymbol(later, false));
    bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueAdd, later);
    // The image number is read from the entry and not computed from its position, so the check
    // holds whether or not a removal gives up its images.
    const int image = outlook().GetItemImage(bar().GetItemPosition(31));
    EXPECT_EQ(QColor(bar().GetImageList().GetImage(image).pixel(32, 32)), QColor(0, 0, 200));
}

TEST_F(SymbolBarTest, StoringASymbolOfAnotherTypeSwitchesTheTypeAndRelists) {
    Open();
    CSymbol* hub = MakeSymbol(40, kHub, "hub", ui::RGB(0, 0, 0));
    ASSERT_TRUE(library->AddSymbol(hub, false));
    // The result is 1 when the symbol is not of the listed type, against 0 for a change within it.
    // The hub is added to the library beforehand because the switched list is filled from there.
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueAdd, hub), 1);
    EXPECT_EQ(bar().GetTypeBox().GetCurSel(), 3);
    EXPECT_EQ(bar().currentType, kHub);
    EXPECT_EQ(outlook().GetFolderText(0), "Hub");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"hub 01"}));
    // A type code outside the table leaves the catalogue as it is.
    CSymbol odd(999);
    // The call returns 1 here too, so that value alone does not prove that the list was rebuilt.
    odd.SetObjectID(41);
    EXPECT_EQ(bar().SymbolCatalogueUpdate(CSymbolBar::kCatalogueAdd, &odd), 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"hub 01"}));
}

TEST_F(SymbolBarTest, ContextMenuSendsTheSymbolCommandsToTheFrame) {
    Open();
    const std::vector<unsigned> commands = {ID_SYMBOL_EDIT, ID_SYMBOL_DELETE, ID_SYMBOL_PROPERTY,
                                            ID_CATALOGUE_EXPORT};
    for (unsigned command : commands) {
        // The answer is queued before the click, since the menu asks for it while the click is
        // being handled.
        prompter.AnswerMenu(command);
        MouseOn(4, Qt::RightButton);
    }
    EXPECT_EQ(frame.commands, commands);
    EXPECT_EQ(bar().catalogueSelection, 4);
    // One record per click shows that the menu opened each time and was not merely answered once.
    ASSERT_EQ(prompter.Records().size(), 4u);
    const auto& menu = prompter.Records()[0].menu;
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].text, "edit symbol");
    EXPECT_EQ(menu[1].text, "delete symbol");
    EXPECT_EQ(menu[2].text, "symbol property");
    EXPECT_EQ(menu[3].text, "Export...");
    EXPECT_TRUE(menu[0].enabled && menu[1].enabled && menu[2].enabled && menu[3].enabled);
    // No window may keep the mouse captured once the menu has closed, or later clicks would go to
    // it.
    EXPECT_EQ(ui::Wnd::GetCapture(), nullptr);
}

TEST_F(SymbolBarTest, NoContextMenuForASymbolTheLibraryNoLongerHas) {
    Open();
    // Entry 4 holds identifier 5. The bar is not told about the deletion, so the entry is still
    // there to be clicked and selected, but it has no symbol to act on.
    ASSERT_TRUE(library->DelSymbol(library->FindSymbol(5), false));
    MouseOn(4, Qt::RightButton);
    EXPECT_EQ(bar().catalogueSelection, 4);
    // Without the menu flag the menu has nothing to offer and does not open either.
    bar().menuEnabled = 0;
    // Entry 3 still has its symbol in the library, so only the cleared flag can keep the menu from
    // opening.
    MouseOn(3, Qt::RightButton);
    EXPECT_TRUE(prompter.Records().empty());
    EXPECT_TRUE(frame.commands.empty());
}

} // namespace
