/*
 * Checks the geometry and keyboard travel of a colour grid that can carry a text box above its
 * cells and another below. MakeGrid builds a laid-out grid, and the tests compare its rectangles,
 * hit results and key moves with literal numbers. Layout has to run before rectangles are read or
 * points are tested, because it places the window on the screen. The window rectangle is in screen
 * coordinates, while cells, boxes and hit points count from the window's own corner.
 */
#include <gtest/gtest.h>

#include <ui/VirtualKeys.h>

#include "iconwright_shell/PaletteGrid.h"

namespace {

// Both boxes share the index space of the cells, so GetCellRect, HitTest and Move take or return
// them just like 0 to 39.
constexpr int D = PaletteGrid::kDefaultBox;
constexpr int C = PaletteGrid::kCustomBox;
const ui::Rect kScreen(0, 0, 1024, 768);

// 40 colours in 10 columns of 18-pixel boxes with a 2-pixel margin; box texts 60 x 13 pixels.
PaletteGrid MakeGrid(bool hasDefault, bool hasCustom, ui::Size extent = ui::Size(60, 13)) {
    // The text extent is passed only when a box exists. With neither box the grid gets an empty
    // size, which is why GetTextSize is expected to be 0 x 0 there.
    PaletteGrid grid(40, 10, 18, 2, hasDefault, hasCustom, hasDefault || hasCustom ? extent : ui::Size());
    grid.Layout(ui::Point(100, 50), kScreen);
    return grid;
}

TEST(PaletteGridTest, LayoutWithAndWithoutEachTextBox) {
    struct Case {
        bool hasDefault, hasCustom;
        ui::Rect window, defaultBox, customBox, cell0, cell39;
    };
    // Without boxes the window is 10 * 18 + 2 * 2 = 184 wide and 4 * 18 + 2 * 2 = 76 high. Each
    // box adds 29 to the height: 105 with one, 134 with both. A default box also pushes the cells
    // down by 27, from 2 to 29. Cell 39 is column 9, row 3, so its left edge is 2 + 9 * 18 = 164.
    const Case cases[] = {
        {false, false, {100, 50, 284, 126}, {}, {}, {2, 2, 20, 20}, {164, 56, 182, 74}},
        {true, false, {100, 50, 284, 155}, {2, 2, 182, 27}, {}, {2, 29, 20, 47}, {164, 83, 182, 101}},
        {false, true, {100, 50, 284, 155}, {}, {2, 76, 182, 101}, {2, 2, 20, 20}, {164, 56, 182, 74}},
        {true,
         true,
         {100, 50, 284, 184},
         {2, 2, 182, 27},
         {2, 105, 182, 130},
         {2, 29, 20, 47},
         {164, 83, 182, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "default " << c.hasDefault << " custom " << c.hasCustom);
        const PaletteGrid grid = MakeGrid(c.hasDefault, c.hasCustom);
        EXPECT_EQ(grid.GetRows(), 4);
        EXPECT_EQ(grid.GetWindowRect(), c.window);
        EXPECT_EQ(grid.GetDefaultBoxRect(), c.defaultBox);
        EXPECT_EQ(grid.GetCustomBoxRect(), c.customBox);
        EXPECT_EQ(grid.GetCellRect(0), c.cell0);
        EXPECT_EQ(grid.GetCellRect(39), c.cell39);
        EXPECT_EQ(grid.GetCellRect(D), c.defaultBox);
        EXPECT_EQ(grid.GetCellRect(C), c.customBox);
    }
}

TEST(PaletteGridTest, TextSizeAddsMarginsAndAWideTextWidensTheWindow) {
    // The 60 x 13 text grows by 4 across and 10 down. A 200-pixel text needs 204, more than the
    // 184 of the columns, so it sets the window width and both boxes stretch to 202.
    EXPECT_EQ(MakeGrid(true, true).GetTextSize(), ui::Size(64, 23));
    EXPECT_EQ(MakeGrid(false, false).GetTextSize(), ui::Size(0, 0));
    const PaletteGrid wide = MakeGrid(true, true, ui::Size(200, 13));
    EXPECT_EQ(wide.GetWindowRect().Width(), 204);
    EXPECT_EQ(wide.GetDefaultBoxRect(), ui::Rect(2, 2, 202, 27));
    EXPECT_EQ(wide.GetCustomBoxRect(), ui::Rect(2, 105, 202, 130));
}

TEST(PaletteGridTest, WindowPastAScreenEdgeMovesBackByItsOwnSize) {
    struct Case {
        ui::Point origin;
        ui::Point topLeft;
    };
    // The window is 184 x 134. From y 700 it would end at 834, below 768, so it moves up to 700 -
    // 134 = 566; from x -10 it moves right to -10 + 184 = 174. Each axis is corrected
    // independently, as the corner case shows.
    const Case cases[] = {
        {{100, 700}, {100, 566}}, // bottom: the lower edge lands on the origin
        {{900, 50}, {716, 50}},   // right
        {{-10, 50}, {174, 50}},   // left
        {{100, -20}, {100, 114}}, // top
        {{900, 700}, {716, 566}}, // corner
    };
    for (const Case& c : cases) {
        PaletteGrid grid(40, 10, 18, 2, true, true, ui::Size(60, 13));
        grid.Layout(c.origin, kScreen);
        EXPECT_EQ(grid.GetWindowRect().TopLeft(), c.topLeft) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(grid.GetWindowRect().Height(), 134);
    }
}

TEST(PaletteGridTest, HitTestFindsCellsAndBoxesAndNothingInTheGaps) {
    const PaletteGrid grid = MakeGrid(true, true);
    EXPECT_EQ(grid.HitTest({10, 10}), D);
    EXPECT_EQ(grid.HitTest({10, 110}), C);
    // Left and top edges belong to a cell, right and bottom edges do not: cell 39 ends at (182,
    // 101), so (181, 100) is its last pixel. Point (30, 50) gives column (30 - 2) / 18 = 1 and row
    // (50 - 29) / 18 = 1, hence cell 11.
    EXPECT_EQ(grid.HitTest({2, 29}), 0);
    EXPECT_EQ(grid.HitTest({181, 100}), 39);
    EXPECT_EQ(grid.HitTest({30, 50}), 11);
    EXPECT_EQ(grid.HitTest({1, 40}), PaletteGrid::kNoCell);   // left margin
    EXPECT_EQ(grid.HitTest({183, 40}), PaletteGrid::kNoCell); // right margin
    EXPECT_EQ(grid.HitTest({50, 103}), PaletteGrid::kNoCell); // between cells and custom box
}

TEST(PaletteGridTest, ArrowKeysMoveBetweenCellsAndBoxes) {
    struct Case {
        bool hasDefault, hasCustom;
        int start;
        unsigned key;
        int end;
    };
    using namespace ui;
    // The moves form a ring: default box, cells, custom box, then round again, with absent boxes
    // left out. Up and down step by a row of 10; a step that leaves the cells does not keep its
    // column, so up from the ring's start lands on 39 and not on the cell above 5.
    const Case cases[] = {
        // Both boxes.
        {true, true, D, VK_DOWN, 0},
        {true, true, C, VK_DOWN, D},
        {true, true, 5, VK_DOWN, 15},
        {true, true, 35, VK_DOWN, C},
        {true, true, D, VK_UP, C},
        {true, true, C, VK_UP, 39},
        {true, true, 5, VK_UP, D},
        {true, true, 15, VK_UP, 5},
        {true, true, D, VK_RIGHT, 0},
        {true, true, C, VK_RIGHT, D},
        {true, true, 5, VK_RIGHT, 6},
        {true, true, 9, VK_RIGHT, 10},
        {true, true, 39, VK_RIGHT, C},
        {true, true, D, VK_LEFT, C},
        {true, true, C, VK_LEFT, 39},
        {true, true, 6, VK_LEFT, 5},
        {true, true, 10, VK_LEFT, 9},
        {true, true, 0, VK_LEFT, D},
        // Only the default box.
        {true, false, D, VK_DOWN, 0},
        {true, false, 35, VK_DOWN, D},
        {true, false, D, VK_UP, 39},
        {true, false, 5, VK_UP, D},
        {true, false, D, VK_RIGHT, 0},
        {true, false, 39, VK_RIGHT, D},
        {true, false, D, VK_LEFT, 39},
        {true, false, 0, VK_LEFT, D},
        // Only the custom box.
        {false, true, C, VK_DOWN, 0},
        {false, true, 35, VK_DOWN, C},
        {false, true, C, VK_UP, 39},
        {false, true, 5, VK_UP, C},
        {false, true, C, VK_RIGHT, 0},
        {false, true, 39, VK_RIGHT, C},
        {false, true, C, VK_LEFT, 39},
        {false, true, 0, VK_LEFT, C},
        // No boxes.
        {false, false, 35, VK_DOWN, 0},
        {false, false, 5, VK_UP, 39},
        {false, false, 39, VK_RIGHT, 0},
        {false, false, 0, VK_LEFT, 39},
        {false, false, 12, VK_DOWN, 22},
        {false, false, 22, VK_LEFT, 21},
    };
    for (const Case& c : cases) {
        const PaletteGrid grid = MakeGrid(c.hasDefault, c.hasCustom);
        EXPECT_EQ(grid.Move(c.start, c.key, PaletteGrid::kNoCell), c.end)
            << "default " << c.hasDefault << " custom " << c.hasCustom << " from " << c.start << " key "
            << c.key;
    }
}

TEST(PaletteGridTest, WithoutACurrentCellAKeyGoesToTheChosenCell) {
    const PaletteGrid grid = MakeGrid(true, true);
    // The key itself does not matter here: the third argument is returned, be it a cell or a box.
    // If that is kNoCell as well, the move falls back to cell 0.
    EXPECT_EQ(grid.Move(PaletteGrid::kNoCell, ui::VK_DOWN, 13), 13);
    EXPECT_EQ(grid.Move(PaletteGrid::kNoCell, ui::VK_LEFT, C), C);
    EXPECT_EQ(grid.Move(PaletteGrid::kNoCell, ui::VK_UP, PaletteGrid::kNoCell), 0);
}

} // namespace
