#include <algorithm>

#include <gtest/gtest.h>

#include <QImage>

#include <ui/Ids.h>
#include <ui/KeyTable.h>
#include <ui/Resources.h>
#include <ui/VirtualKeys.h>
#include <ui/WinApp.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"

namespace {

using namespace iconwright;

class IconwrightResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
    }
};

TEST_F(IconwrightResourcesTest, TitlesAndPrompts) {
    EXPECT_EQ(ui::LoadString(IDR_MAINFRAME), "Iconwrightor");
    EXPECT_EQ(ui::LoadString(IDS_APP_NAME), "Iconwright");
    for (const auto& [id, prompt] : {std::pair<unsigned, std::string>{32775, "create a new device symbol"},
                                     {32774, "close the device symbol"},
                                     {32776, "save the device symbol"},
                                     {32833, "State Selection"}}) {
        EXPECT_EQ(ui::LoadString(id).substr(0, ui::LoadString(id).find('\n')), prompt);
    }
}

// Every tool bar picture holds one 16 x 15 image per button, separators excluded.
TEST_F(IconwrightResourcesTest, ToolBarArtworkMatchesTheButtons) {
    for (unsigned id : {IDR_MAINFRAME, IDR_OBJECTBAR, IDR_AUXBAR, IDR_PARABAR}) {
        SCOPED_TRACE(id);
        const ui::ToolBarTemplate* bar = ui::FindToolBar(id);
        ASSERT_NE(bar, nullptr);
        const auto buttons =
            std::count_if(bar->buttons.begin(), bar->buttons.end(), [](unsigned b) { return b != 0; });
        const QImage strip(QString::fromStdString(bar->image));
        ASSERT_FALSE(strip.isNull()) << bar->image;
        EXPECT_EQ(strip.width(), 16 * buttons);
        EXPECT_EQ(strip.height(), 15);
    }
    EXPECT_EQ(ui::FindToolBar(IDR_OBJECTBAR)->buttons.size(), 12u);
    EXPECT_EQ(ui::FindToolBar(IDR_AUXBAR)->buttons.size(), 19u);
    EXPECT_EQ(ui::FindToolBar(IDR_PARABAR)->buttons.size(), 5u);
}

TEST_F(IconwrightResourcesTest, IconFramesCursorsAndAboutBox) {
    const QImage frames = ui::LoadBitmap(IDB_ANIMATEICON);
    EXPECT_EQ(frames.size(), QSize(64, 16));
    EXPECT_EQ(frames.pixelColor(0, 0), QColor(Qt::black)) << "black is the transparent colour";
    for (unsigned id : {IDC_CROSSHAIR, IDC_DRAGDROP, IDC_DRAGNODROP, IDC_FOLDERBUTTON, IDC_ROTATE}) {
        EXPECT_FALSE(ui::LoadCursor(id).pixmap().isNull()) << id;
    }
    EXPECT_FALSE(ui::LoadIcon(IDR_MAINFRAME).isNull());
    const ui::DialogTemplate* about = ui::FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About Iconwright");
    EXPECT_EQ(about->items[0].text, "Iconwright Version 1.0");
    EXPECT_EQ(about->items.back().id, ui::IDOK);
}

// The keys send the framework's standard commands: Ctrl+N and Ctrl+S are not the symbol commands whose menu
// texts show them, and Ctrl+C copies.
TEST_F(IconwrightResourcesTest, KeyTableSendsTheStandardCommands) {
    constexpr unsigned kCtrl = ui::FVIRTKEY | ui::FCONTROL;
    constexpr unsigned kShift = ui::FVIRTKEY | ui::FSHIFT;
    const ui::KeyTable expected = {
        {kCtrl, 'N', ui::ID_FILE_NEW},
        {kCtrl, 'O', ui::ID_FILE_OPEN},
        {kCtrl, 'S', ui::ID_FILE_SAVE},
        {kCtrl, 'P', ui::ID_FILE_PRINT},
        {kCtrl, 'Z', ui::ID_EDIT_UNDO},
        {ui::FVIRTKEY | ui::FALT, ui::VK_BACK, ui::ID_EDIT_UNDO},
        {kCtrl, 'X', ui::ID_EDIT_CUT},
        {kShift, ui::VK_DELETE, ui::ID_EDIT_CUT},
        {kCtrl, 'C', ui::ID_EDIT_COPY},
        {kCtrl, ui::VK_INSERT, ui::ID_EDIT_COPY},
        {kCtrl, 'V', ui::ID_EDIT_PASTE},
        {kShift, ui::VK_INSERT, ui::ID_EDIT_PASTE},
        {ui::FVIRTKEY, ui::VK_F6, ui::ID_NEXT_PANE},
        {kShift, ui::VK_F6, ui::ID_PREV_PANE},
        {kCtrl | ui::FSHIFT, 'C', ID_COPY_PICTURE},
    };
    const ui::KeyTable* keys = ui::FindKeyTable(IDR_MAINFRAME);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->size(), expected.size());
    for (const ui::Accel& want : expected) {
        const auto found = std::find_if(keys->begin(), keys->end(), [&](const ui::Accel& a) {
            return a.flags == want.flags && a.key == want.key;
        });
        ASSERT_NE(found, keys->end()) << want.key;
        EXPECT_EQ(found->cmd, want.cmd) << want.key;
    }
}

} // namespace
