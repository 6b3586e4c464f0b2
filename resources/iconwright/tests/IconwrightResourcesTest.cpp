/*
 * Checks the registered Iconwright module through the ui lookup functions, the way a program reads
 * it. The fixture registers the module, and each test then loads resources by id and compares
 * texts, picture sizes or dialog items. Several checks pin numbers and positions, so a changed id,
 * button count or item order shows up here.
 */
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
        // The application object has to exist first, because the cursor and icon test works with
        // QPixmap, which needs one.
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
    }
};

TEST_F(IconwrightResourcesTest, TitlesAndPrompts) {
    EXPECT_EQ(ui::LoadString(IDR_MAINFRAME), "Iconwrightor");
    EXPECT_EQ(ui::LoadString(IDS_APP_NAME), "Iconwright");
    // Only the first entry spells out the pair type; the others take it from there. The ids are
    // literal numbers so that a renumbered constant fails the test.
    for (const auto& [id, prompt] : {std::pair<unsigned, std::string>{32775, "create a new device symbol"},
                                     {32774, "close the device symbol"},
                                     {32776, "save the device symbol"},
                                     {32833, "State Selection"}}) {
        // Keeps the part before the line break: in the text of 32775 the break is at position 26,
        // so the first 26 characters are compared.
        EXPECT_EQ(ui::LoadString(id).substr(0, ui::LoadString(id).find('\n')), prompt);
    }
}

// Every tool bar picture holds one 16 x 15 image per button, separators excluded.
// Each drawing tool's tool tip (the part after the line break) says how the tool is used.
TEST_F(IconwrightResourcesTest, DrawingToolTipsSayHowToUseTheTool) {
    const auto tip = [](unsigned id) {
        const std::string text = ui::LoadString(id);
        // Without a line break, find returns npos and npos + 1 wraps to 0, so the whole text
        // counts as the tip.
        return text.substr(text.find('\n') + 1);
    };
    EXPECT_EQ(tip(32825), "Polygon: click each corner; right-click or double-click to finish");
    EXPECT_EQ(tip(32819), "Polyline: click each point; right-click or double-click to finish");
    for (unsigned id = ID_TOOL_SELECT; id <= ID_TOOL_LAST_SHAPE; ++id) {
        EXPECT_NE(tip(id).find(": "), std::string::npos) << id;
    }
}

TEST_F(IconwrightResourcesTest, ToolBarArtworkMatchesTheButtons) {
    for (unsigned id : {IDR_MAINFRAME, IDR_OBJECTBAR, IDR_AUXBAR, IDR_PARABAR}) {
        SCOPED_TRACE(id);
        const ui::ToolBarTemplate* bar = ui::FindToolBar(id);
        ASSERT_NE(bar, nullptr);
        // Separators are 0 and have no image, so they are left out of the count: the main bar has
        // 14 buttons and needs a strip 224 wide.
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
    // 64 x 16 is room for four frames of 16 x 16 side by side.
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

} // namespace
