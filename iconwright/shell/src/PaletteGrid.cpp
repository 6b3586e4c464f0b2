/*
 * Computes the geometry and keyboard movement of a colour-picker style popup: a grid of square
 * cells with an optional default box above it and an optional custom box below. Layout must run
 * before GetCellRect or HitTest, because it sets the two text boxes, and the height of the default
 * box pushes the cells down. Only the window rectangle is in screen coordinates; boxes and cells
 * are relative to the window's corner. Move treats boxes and cells as one closed ring.
 */
#include "iconwright_shell/PaletteGrid.h"

#include <algorithm>

#include <ui/VirtualKeys.h>

// The row count rounds up, so 41 cells in 8 columns give (41 + 7) / 8 = 6 rows. The column count
// must not be zero.
PaletteGrid::PaletteGrid(int count, int columns, int boxSize, int margin, bool hasDefault, bool hasCustom,
                         ui::Size textExtent)
    : m_nCount(count), m_nColumns(columns), m_nRows((count + columns - 1) / columns), m_nBoxSize(boxSize),
      m_nMargin(margin), m_bDefault(hasDefault), m_bCustom(hasCustom) {
    if (hasDefault || hasCustom) {
        m_textSize = ui::Size(textExtent.cx + 2 * margin, textExtent.cy + 4 * margin + 2);
    }
}

// With 8 columns, 5 rows, box size 18, margin 5 and a text size of 60 by 35, the bare grid is 154
// by 100. The default box then spans y 5 to 45 and raises the height to 150; the custom box spans
// 150 to 190 and raises it to 200.
void PaletteGrid::Layout(ui::Point origin, const ui::Rect& screen) {
    int width = m_nColumns * m_nBoxSize + 2 * m_nMargin;
    int height = m_nRows * m_nBoxSize + 2 * m_nMargin;
    if (m_bDefault) {
        width = std::max(width, m_textSize.cx);
        m_rcDefault = ui::Rect(m_nMargin, m_nMargin, width - m_nMargin, m_textSize.cy + 2 * m_nMargin);
        height += m_rcDefault.Height() + 2 * m_nMargin;
    }
    if (m_bCustom) {
        width = std::max(width, m_textSize.cx);
        m_rcCustom = ui::Rect(m_nMargin, height, width - m_nMargin, height + m_nMargin + m_textSize.cy);
        height += m_rcCustom.Height() + 2 * m_nMargin;
    }
    m_rcWindow = ui::Rect(origin.x, origin.y, origin.x + width, origin.y + height);
    // A window that crosses a screen edge moves by its own full size, so past the right edge it
    // ends at the origin instead of starting there. Each axis moves at most once.
    if (m_rcWindow.left < screen.left) {
        m_rcWindow.OffsetRect(width, 0);
    } else if (m_rcWindow.right > screen.right) {
        m_rcWindow.OffsetRect(-width, 0);
    }
    if (m_rcWindow.top < screen.top) {
        m_rcWindow.OffsetRect(0, height);
    } else if (m_rcWindow.bottom > screen.bottom) {
        m_rcWindow.OffsetRect(0, -height);
    }
}

ui::Rect PaletteGrid::GetCellRect(int cell) const {
    if (cell == kDefaultBox) {
        return m_rcDefault;
    }
    if (cell == kCustomBox) {
        return m_rcCustom;
    }
    // An index outside the grid gives an empty rectangle.
    if (cell < 0 || cell >= m_nCount) {
        return {};
    }
    // Must match the space that Layout reserves: a default box 40 high with margin 5 puts the
    // first row at y 5 + 45 = 50.
    const int top = m_bDefault ? m_rcDefault.Height() + m_nMargin : 0;
    const int left = (cell % m_nColumns) * m_nBoxSize + m_nMargin;
    const int y = (cell / m_nColumns) * m_nBoxSize + m_nMargin + top;
    return ui::Rect(left, y, left + m_nBoxSize, y + m_nBoxSize);
}

int PaletteGrid::HitTest(ui::Point point) const {
    if (m_bDefault && m_rcDefault.PtInRect(point)) {
        return kDefaultBox;
    }
    if (m_bCustom && m_rcCustom.PtInRect(point)) {
        return kCustomBox;
    }
    const ui::Rect first = GetCellRect(0);
    // Has to come before the divisions, which round towards zero: a point 5 left of the grid would
    // give -5 / 18 = 0 and count as column 0.
    if (point.x < first.left || point.y < first.top) {
        return kNoCell;
    }
    const int column = (point.x - first.left) / m_nBoxSize;
    const int row = (point.y - first.top) / m_nBoxSize;
    const int cell = row * m_nColumns + column;
    // The column test stops a point right of the grid from wrapping into the next row: with 8
    // columns, column 8 of row 0 would otherwise be cell 8. The count test rejects the unused
    // places in the last row.
    return column < m_nColumns && row < m_nRows && cell < m_nCount ? cell : kNoCell;
}

int PaletteGrid::Move(int current, unsigned vk, int chosen) const {
    // With nothing highlighted, any key first goes to the chosen cell, or to cell 0 if there is
    // none.
    if (current == kNoCell) {
        return chosen == kNoCell ? 0 : chosen;
    }
    switch (vk) {
    case ui::VK_DOWN:
        return down(current);
    case ui::VK_UP:
        return up(current);
    case ui::VK_RIGHT:
        return right(current);
    case ui::VK_LEFT:
        return left(current);
    default:
        return current;
    }
}

// Past the last cell: the custom box, else the default box, else cell 0.
int PaletteGrid::afterLast() const {
    return m_bCustom ? kCustomBox : (m_bDefault ? kDefaultBox : 0);
}

// Before the first cell or row: the default box, else the custom box, else the last cell.
int PaletteGrid::beforeFirst() const {
    return m_bDefault ? kDefaultBox : (m_bCustom ? kCustomBox : last());
}

int PaletteGrid::down(int cell) const {
    if (cell == kDefaultBox) {
        return 0;
    }
    if (cell == kCustomBox) {
        return m_bDefault ? kDefaultBox : 0;
    }
    // Leaves the grid when no cell lies directly below, even from the row before last: with 10
    // cells in 4 columns, 5 goes to 9, but 7 would need 11 and goes to afterLast.
    return cell + m_nColumns > last() ? afterLast() : cell + m_nColumns;
}

int PaletteGrid::up(int cell) const {
    if (cell == kDefaultBox) {
        return m_bCustom ? kCustomBox : last();
    }
    if (cell == kCustomBox) {
        return last();
    }
    // Leaving the top row loses the column: without text boxes, each of its cells leads to the
    // last cell.
    return cell < m_nColumns ? beforeFirst() : cell - m_nColumns;
}

int PaletteGrid::right(int cell) const {
    if (cell == kDefaultBox) {
        return 0;
    }
    if (cell == kCustomBox) {
        return m_bDefault ? kDefaultBox : 0;
    }
    // Runs on across row ends, so with 4 columns cell 3 leads to cell 4 at the start of the next
    // row.
    return cell == last() ? afterLast() : cell + 1;
}

int PaletteGrid::left(int cell) const {
    if (cell == kDefaultBox) {
        return m_bCustom ? kCustomBox : last();
    }
    if (cell == kCustomBox) {
        return last();
    }
    // Mirrors right: the first cell of a row leads to the last one of the row above, and cell 0
    // leaves the grid.
    return cell == 0 ? beforeFirst() : cell - 1;
}
