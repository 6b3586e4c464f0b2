#pragma once

#include <ui/Rect.h>
#include <ui/Size.h>

// The palette popup's geometry and keyboard moves: colour cells in rows of `columns`, an optional default
// box above them and an optional custom box below. Cell numbers: 0 .. count-1 colours, kDefaultBox,
// kCustomBox, kNoCell. Rectangles are in the popup's client coordinates, the window in screen coordinates.
class PaletteGrid {
public:
    static constexpr int kDefaultBox = -3;
    static constexpr int kCustomBox = -2;
    static constexpr int kNoCell = -1;

    // `textExtent`: the larger width and height of the box texts as drawn (0 x 0 without texts).
    PaletteGrid(int count, int columns, int boxSize, int margin, bool hasDefault, bool hasCustom,
                ui::Size textExtent);

    // Lays the window out at `origin` (screen) and moves it back onto `screen` by its own width or height
    // where it lies past an edge.
    void Layout(ui::Point origin, const ui::Rect& screen);

    int GetRows() const { return m_nRows; }
    // The text-box size T: the text extent plus margins (0 x 0 without texts).
    ui::Size GetTextSize() const { return m_textSize; }
    const ui::Rect& GetWindowRect() const { return m_rcWindow; }
    // Empty when the box is missing.
    const ui::Rect& GetDefaultBoxRect() const { return m_rcDefault; }
    const ui::Rect& GetCustomBoxRect() const { return m_rcCustom; }
    // A colour cell's or a box's rectangle; empty for kNoCell and missing boxes.
    ui::Rect GetCellRect(int cell) const;
    // The cell or box under `point`; kNoCell outside them.
    int HitTest(ui::Point point) const;
    // The cell an arrow key (VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT) moves to from `current`. Without a current
    // cell the key goes to `chosen`, or to cell 0 when nothing is chosen.
    int Move(int current, unsigned vk, int chosen) const;

private:
    int down(int cell) const;
    int up(int cell) const;
    int right(int cell) const;
    int left(int cell) const;
    int afterLast() const;
    int beforeFirst() const;
    int last() const { return m_nCount - 1; }

    int m_nCount;
    int m_nColumns;
    int m_nRows;
    int m_nBoxSize;
    int m_nMargin;
    bool m_bDefault;
    bool m_bCustom;
    ui::Size m_textSize;
    ui::Rect m_rcWindow;
    ui::Rect m_rcDefault;
    ui::Rect m_rcCustom;
};
