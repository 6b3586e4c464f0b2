/*
 * Bridges a terminal emulator and a window: Feed and ShowNotice write into screen and ask for a
 * repaint, and OnDraw paints whatever screen holds then. Keys and pasted text go the other way,
 * through send to onTyped; they are not written to screen here, so they show up only if the other
 * side feeds them back. The scroll offset back and the selected rows are shared by drawing,
 * copying and sending. OnSize measures the font and sets the cell size that drawing and mouse
 * handling divide the window by.
 */
#include "CTerminalView.h"

#include <ui/ClientDC.h>
#include <ui/Color.h>
#include <ui/DC.h>
#include <ui/VirtualKeys.h>

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

using shellpane::TerminalCell;
using shellpane::TerminalKey;

namespace {

constexpr int kStartRows = 24;
constexpr int kStartCols = 80;
constexpr const char* kNoticeColour = "\x1b[33m";
constexpr int kWheelLines = 3; // lines scrolled a notch of the wheel

// Unpacks 0xRRGGBB: 0xc08040 gives red 192, green 128 and blue 64.
ui::COLORREF colorOf(unsigned rgb) {
    return ui::RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

std::string utf8(char32_t ch) {
    return QString::fromUcs4(&ch, 1).toStdString();
}

// Sets number only for function keys, so F5 gives Function with number 5; callers must initialise
// it for the others. No value means the key has no terminal meaning of its own and OnKeyDown may
// still treat it as a Ctrl combination.
std::optional<TerminalKey> terminalKey(unsigned vk, int& number) {
    if (vk >= ui::VK_F1 && vk < ui::VK_F1 + 12) {
        number = int(vk - ui::VK_F1) + 1;
        return TerminalKey::Function;
    }
    switch (vk) {
    case ui::VK_RETURN:
        return TerminalKey::Enter;
    case ui::VK_TAB:
        return TerminalKey::Tab;
    case ui::VK_BACK:
        return TerminalKey::Backspace;
    case ui::VK_ESCAPE:
        return TerminalKey::Escape;
    case ui::VK_UP:
        return TerminalKey::Up;
    case ui::VK_DOWN:
        return TerminalKey::Down;
    case ui::VK_LEFT:
        return TerminalKey::Left;
    case ui::VK_RIGHT:
        return TerminalKey::Right;
    case ui::VK_HOME:
        return TerminalKey::Home;
    case ui::VK_END:
        return TerminalKey::End;
    case ui::VK_PRIOR:
        return TerminalKey::PageUp;
    case ui::VK_NEXT:
        return TerminalKey::PageDown;
    case ui::VK_INSERT:
        return TerminalKey::Insert;
    case ui::VK_DELETE:
        return TerminalKey::Delete;
    default:
        return std::nullopt;
    }
}

} // namespace

// The 24 by 80 grid holds until OnSize computes another one; a window that comes out at just this
// size does not trigger onResized.
CTerminalView::CTerminalView() : screen(kStartRows, kStartCols) {
    font.lfHeight = -14;
    font.lfPitchAndFamily = ui::FIXED_PITCH | ui::FF_MODERN;
    font.lfFaceName = "DejaVu Sans Mono";
    SetEraseColor(ui::RGB(0, 0, 0));
}

// Leaves back and the selection alone, so output arriving while the user reads older lines does
// not jump to the live screen; send does that.
void CTerminalView::Feed(std::string_view bytes) {
    screen.Write(bytes);
    refresh();
}

void CTerminalView::ShowNotice(const std::string& line) {
    // A cursor past column 0 means the device left a line unfinished, such as a prompt, so the
    // notice starts on a fresh one.
    std::string text = screen.Cursor().second > 0 ? "\r\n" : "";
    // The closing reset keeps the notice colour from spilling over into later device output.
    screen.Write(text + kNoticeColour + line + "\x1b[0m\r\n");
    refresh();
}

void CTerminalView::refresh() {
    Invalidate(false);
}

std::vector<std::string> CTerminalView::ScreenText() const {
    std::vector<std::string> lines;
    for (int row = 0; row < screen.Rows(); ++row)
        lines.push_back(screen.LineText(row, 0));
    return lines;
}

std::vector<std::string> CTerminalView::ShownText() const {
    std::vector<std::string> lines;
    for (int row = 0; row < screen.Rows(); ++row)
        lines.push_back(screen.LineText(row, back));
    return lines;
}

std::string CTerminalView::SelectionText() const {
    // Without a selection the range is every shown row. A drag upwards leaves first greater than
    // last, hence the min and max below.
    auto [first, last] = selection.value_or(std::pair{0, screen.Rows() - 1});
    std::string text;
    for (int row = std::min(first, last); row <= std::max(first, last); ++row)
        text += screen.LineText(row, back) + "\n";
    return text;
}

void CTerminalView::OnSize(unsigned, int cx, int cy) {
    {
        // The font must be selected before measuring, or the cell size would belong to another
        // font. The lower bound of 1 keeps the divisions here and in rowAt from dividing by zero.
        ui::ClientDC dc(this);
        dc.SelectObject(font);
        ui::TextMetric metric = dc.GetTextMetrics();
        cellWidth = std::max(1, metric.tmAveCharWidth);
        cellHeight = std::max(1, metric.tmHeight);
    }
    // A width of 645 with cells 8 wide gives 80 columns; the 5 pixels left over stay unused.
    int cols = std::max(2, cx / cellWidth);
    int rows = std::max(2, cy / cellHeight);
    if (cols == screen.Cols() && rows == screen.Rows())
        return;
    screen.Resize(rows, cols);
    // The resized screen may hold fewer scrollback lines, and back must never point past the
    // oldest one.
    back = std::min(back, screen.ScrollbackLines());
    // Called after screen has its new size, so output sent in reply is laid out on the new grid.
    if (onResized)
        onResized(cols, rows);
    refresh();
}

void CTerminalView::OnDraw(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), ui::RGB(0, 0, 0));
    dc.SelectObject(font);
    dc.SetBkMode(ui::TRANSPARENT);
    for (int row = 0; row < screen.Rows(); ++row)
        drawRow(dc, row);
    // The cursor position belongs to the live screen, so it is not drawn while scrolled back. The
    // block covers the character beneath it, which is therefore drawn again in black.
    if (back == 0) {
        auto [row, col] = screen.Cursor();
        dc.FillSolidRect(col * cellWidth, row * cellHeight, cellWidth, cellHeight, ui::RGB(0xc0, 0xc0, 0xc0));
        dc.SetTextColor(ui::RGB(0, 0, 0));
        dc.TextOut(col * cellWidth, row * cellHeight, utf8(screen.CellAt(row, col, 0).ch));
    }
}

// Draws a row in runs of cells that look alike; a selected row is drawn in reverse.
void CTerminalView::drawRow(ui::DC& dc, int row) {
    bool selected = selection && row >= std::min(selection->first, selection->second) &&
                    row <= std::max(selection->first, selection->second);
    int y = row * cellHeight;
    // The inner loop advances col. It takes at least one cell each time, since the first cell
    // matches itself, so the outer loop always ends.
    for (int col = 0; col < screen.Cols();) {
        TerminalCell first = screen.CellAt(row, col, back);
        std::string run;
        int start = col;
        for (; col < screen.Cols(); ++col) {
            TerminalCell cell = screen.CellAt(row, col, back);
            if (cell.fg != first.fg || cell.bg != first.bg || cell.bold != first.bold)
                break;
            run += utf8(cell.ch);
        }
        unsigned fg = selected ? first.bg : first.fg, bg = selected ? first.fg : first.bg;
        // OnDraw has already painted the window black, so a black background needs no fill.
        if (bg != 0)
            dc.FillSolidRect(start * cellWidth, y, (col - start) * cellWidth, cellHeight, colorOf(bg));
        if (run.find_first_not_of(' ') == std::string::npos)
            continue;
        dc.SetTextColor(colorOf(fg));
        dc.TextOut(start * cellWidth, y, run);
    }
}

void CTerminalView::send(const std::string& bytes) {
    if (bytes.empty())
        return;
    // Typing returns to the live screen and drops the selection, whose rows refer to the view
    // being left. Empty input has returned above and changes neither.
    if (back != 0 || selection) {
        back = 0;
        selection.reset();
        refresh();
    }
    if (onTyped)
        onTyped(bytes);
}

// The keys the window keeps for itself: scrolling back, copy and paste. True when `vk` was one.
bool CTerminalView::localKey(unsigned vk, bool ctrl, bool shift) {
    if (shift && !ctrl && (vk == ui::VK_PRIOR || vk == ui::VK_NEXT)) {
        // A page is one row short of the screen, so one line stays visible for orientation: with
        // 24 rows the view moves by 23.
        scroll(vk == ui::VK_PRIOR ? screen.Rows() - 1 : 1 - screen.Rows());
        return true;
    }
    if (ctrl && shift && vk == 'C') {
        QGuiApplication::clipboard()->setText(QString::fromStdString(SelectionText()));
        return true;
    }
    if ((ctrl && shift && vk == 'V') || (shift && !ctrl && vk == ui::VK_INSERT)) {
        paste();
        return true;
    }
    return false;
}

// The modifiers are followed through their own key messages, as the window sees them.
void CTerminalView::OnKeyDown(unsigned vk, unsigned, unsigned) {
    if (vk == ui::VK_CONTROL || vk == ui::VK_SHIFT) {
        (vk == ui::VK_CONTROL ? ctrlHeld : shiftHeld) = true;
        return;
    }
    bool ctrl = ctrlHeld, shift = shiftHeld;
    // Local keys come first, so Ctrl+Shift+C copies, while plain Ctrl+C falls through to the
    // emulator below.
    if (localKey(vk, ctrl, shift))
        return;
    int number = 0;
    if (std::optional<TerminalKey> key = terminalKey(vk, number)) {
        send(screen.Key(*key, ctrl, shift, false, number));
        return;
    }
    // The key code is that of the capital letter; the emulator is handed the small one together
    // with the Ctrl flag.
    if (ctrl && vk >= 'A' && vk <= 'Z')
        send(screen.Char(char32_t(vk - 'A' + 'a'), true, false));
}

void CTerminalView::OnKeyUp(unsigned vk, unsigned, unsigned) {
    if (vk == ui::VK_CONTROL)
        ctrlHeld = false;
    else if (vk == ui::VK_SHIFT)
        shiftHeld = false;
}

void CTerminalView::OnKillFocus() {
    // A key released while another window has the focus sends no key-up here. Without this reset
    // Ctrl would seem held and OnChar would drop typed text.
    ctrlHeld = shiftHeld = false;
}

void CTerminalView::OnSysKeyDown(unsigned vk, unsigned, unsigned) {
    if (vk >= 'A' && vk <= 'Z')
        send(screen.Char(char32_t(vk - 'A' + 'a'), false, true));
}

void CTerminalView::OnChar(unsigned ch, unsigned, unsigned) {
    // Ctrl combinations were already handled in OnKeyDown; sending their characters too would
    // double them.
    if (ctrlHeld)
        return;
    send(screen.Char(char32_t(ch), false, false));
}

void CTerminalView::scroll(int lines) {
    // Positive lines go back into older output; 0 is the live screen.
    back = std::clamp(back + lines, 0, screen.ScrollbackLines());
    refresh();
}

void CTerminalView::paste() {
    std::string text = QGuiApplication::clipboard()->text().toStdString();
    // Each line break becomes one carriage return, as Enter would send: "a\r\nb" turns into
    // "a\rb". The order matters, since erasing last would remove the converted breaks as well.
    std::erase(text, '\r');
    std::replace(text.begin(), text.end(), '\n', '\r');
    send(text);
}

bool CTerminalView::OnMouseWheel(unsigned, short delta, ui::Point) {
    // One notch is a delta of 120, so it moves three lines, and -120 moves three lines towards the
    // live screen.
    scroll(delta * kWheelLines / 120);
    return true;
}

int CTerminalView::rowAt(ui::Point point) const {
    // A drag can leave the window, so points above or below it count as the first or last row.
    return std::clamp(point.y / cellHeight, 0, screen.Rows() - 1);
}

void CTerminalView::OnLButtonDown(unsigned, ui::Point point) {
    // The first row is the anchor and stays put during a drag; OnMouseMove moves only the second.
    // A click alone selects one row.
    selection = std::pair{rowAt(point), rowAt(point)};
    SetFocus();
    refresh();
}

void CTerminalView::OnMouseMove(unsigned flags, ui::Point point) {
    if (!(flags & ui::MK_LBUTTON) || !selection)
        return;
    selection->second = rowAt(point);
    refresh();
}
