/*
 * Wraps a libvterm terminal so that callers deal in plain cells, text and key bytes. Device output
 * goes in through Write; libvterm updates its screen and calls pushLine for each line that leaves
 * the top, which is copied into the scrollback. CellAt joins that scrollback and the live screen
 * into one view. Keys go the other way: libvterm encodes them into `output` through a callback,
 * and Key or Char takes the result at once.
 */
#include "TerminalScreen.h"

#include <vterm.h>

#include <algorithm>
#include <utility>

namespace shellpane {
namespace {

constexpr std::size_t kScrollbackLimit = 2000;

// The color is taken by value because libvterm converts it in place, from a palette index to RGB
// where needed; the cell read from the screen stays untouched.
unsigned rgbOf(VTermScreen* screen, VTermColor color) {
    vterm_screen_convert_color_to_rgb(screen, &color);
    return (unsigned(color.rgb.red) << 16) | (unsigned(color.rgb.green) << 8) | color.rgb.blue;
}

TerminalCell cellOf(VTermScreen* screen, const VTermScreenCell& cell) {
    TerminalCell out;
    // An empty cell holds 0 and is drawn as a space, which also lets LineText trim it.
    out.ch = cell.chars[0] ? char32_t(cell.chars[0]) : U' ';
    unsigned fg = rgbOf(screen, cell.fg), bg = rgbOf(screen, cell.bg);
    // Reverse video is resolved here by swapping the colors, so users of TerminalCell need no flag
    // for it.
    if (cell.attrs.reverse)
        std::swap(fg, bg);
    out.fg = fg;
    out.bg = bg;
    out.bold = cell.attrs.bold;
    return out;
}

// Encodes one code point in one to four bytes, six bits in each continuation byte: U+00E9 becomes
// C3 A9, and U+20AC becomes E2 82 AC.
std::string utf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xc0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3f));
    } else if (ch < 0x10000) {
        out += char(0xe0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3f));
        out += char(0x80 | (ch & 0x3f));
    } else {
        out += char(0xf0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3f));
        out += char(0x80 | ((ch >> 6) & 0x3f));
        out += char(0x80 | (ch & 0x3f));
    }
    return out;
}

VTermModifier modifiers(bool ctrl, bool shift, bool alt) {
    int mod = VTERM_MOD_NONE;
    if (ctrl)
        mod |= VTERM_MOD_CTRL;
    if (shift)
        mod |= VTERM_MOD_SHIFT;
    if (alt)
        mod |= VTERM_MOD_ALT;
    return VTermModifier(mod);
}

// `number` matters only for Function, where 5 selects F5; a value outside the enumeration falls
// through to VTERM_KEY_NONE.
VTermKey vtermKey(TerminalKey key, int number) {
    switch (key) {
    case TerminalKey::Enter:
        return VTERM_KEY_ENTER;
    case TerminalKey::Tab:
        return VTERM_KEY_TAB;
    case TerminalKey::Backspace:
        return VTERM_KEY_BACKSPACE;
    case TerminalKey::Escape:
        return VTERM_KEY_ESCAPE;
    case TerminalKey::Up:
        return VTERM_KEY_UP;
    case TerminalKey::Down:
        return VTERM_KEY_DOWN;
    case TerminalKey::Left:
        return VTERM_KEY_LEFT;
    case TerminalKey::Right:
        return VTERM_KEY_RIGHT;
    case TerminalKey::Home:
        return VTERM_KEY_HOME;
    case TerminalKey::End:
        return VTERM_KEY_END;
    case TerminalKey::PageUp:
        return VTERM_KEY_PAGEUP;
    case TerminalKey::PageDown:
        return VTERM_KEY_PAGEDOWN;
    case TerminalKey::Insert:
        return VTERM_KEY_INS;
    case TerminalKey::Delete:
        return VTERM_KEY_DEL;
    case TerminalKey::Function:
        return VTermKey(VTERM_KEY_FUNCTION(number));
    }
    return VTERM_KEY_NONE;
}

} // namespace

// Sizes are raised to at least 1 both for libvterm and for the members, so the two agree from the
// start.
TerminalScreen::TerminalScreen(int rowsArg, int colsArg)
    : vt(vterm_new(std::max(1, rowsArg), std::max(1, colsArg))), screen(nullptr), rows(std::max(1, rowsArg)),
      cols(std::max(1, colsArg)) {
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(
        vt,
        [](const char* bytes, size_t length, void* self) {
            static_cast<TerminalScreen*>(self)->output.append(bytes, length);
        },
        this);
    screen = vterm_obtain_screen(vt);
    // The table is static because libvterm keeps the pointer to it and calls through it long after
    // the constructor has returned.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks table{};
        table.sb_pushline = [](int count, const VTermScreenCell* cells, void* self) {
            return pushLine(count, cells, self);
        };
        return table;
    }();
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // libvterm needs this reset before the screen is used.
    vterm_screen_reset(screen, 1);
}

TerminalScreen::~TerminalScreen() {
    vterm_free(vt);
}

// Cells arrive as void pointers so that the header need not include vterm.h. They belong to
// libvterm, so the line is converted to TerminalCell values here, with the colors resolved now.
int TerminalScreen::pushLine(int count, const void* cellsArg, void* self) {
    auto* terminal = static_cast<TerminalScreen*>(self);
    const auto* cells = static_cast<const VTermScreenCell*>(cellsArg);
    std::vector<TerminalCell> line;
    for (int i = 0; i < count; ++i)
        line.push_back(cellOf(terminal->screen, cells[i]));
    terminal->scrollback.push_back(std::move(line));
    if (terminal->scrollback.size() > kScrollbackLimit)
        terminal->scrollback.pop_front();
    return 1;
}

void TerminalScreen::Write(std::string_view bytes) {
    vterm_input_write(vt, bytes.data(), bytes.size());
}

// The stored size must follow libvterm's, since LineText walks `cols` cells.
void TerminalScreen::Resize(int rowsArg, int colsArg) {
    rows = std::max(1, rowsArg);
    cols = std::max(1, colsArg);
    vterm_set_size(vt, rows, cols);
}

TerminalCell TerminalScreen::liveCell(int row, int col) const {
    VTermScreenCell cell{};
    // A position outside the screen yields a default blank cell.
    if (!vterm_screen_get_cell(screen, VTermPos{row, col}, &cell))
        return {};
    return cellOf(screen, cell);
}

TerminalCell TerminalScreen::CellAt(int row, int col, int back) const {
    back = std::clamp(back, 0, ScrollbackLines());
    if (row >= back)
        return liveCell(row - back, col);
    const std::vector<TerminalCell>& line =
        scrollback[scrollback.size() - std::size_t(back) + std::size_t(row)];
    // A kept line has the width it had when it scrolled off, so columns beyond it are blank after
    // the window is widened.
    return col < int(line.size()) ? line[std::size_t(col)] : TerminalCell{};
}

std::string TerminalScreen::LineText(int row, int back) const {
    std::string text;
    for (int col = 0; col < cols; ++col)
        text += utf8(CellAt(row, col, back).ch);
    // A space byte cannot occur inside a UTF-8 sequence, so trimming never cuts a character; for a
    // blank line npos + 1 is 0, and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::pair<int, int> TerminalScreen::Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &position);
    return {position.row, position.col};
}

std::string TerminalScreen::takeOutput() {
    // Leaves `output` empty, so the next key does not return these bytes again.
    return std::exchange(output, {});
}

std::string TerminalScreen::Key(TerminalKey key, bool ctrl, bool shift, bool alt, int number) {
    vterm_keyboard_key(vt, vtermKey(key, number), modifiers(ctrl, shift, alt));
    return takeOutput();
}

std::string TerminalScreen::Char(char32_t ch, bool ctrl, bool alt) {
    // Shift is passed as not held; the caller has to supply the character already shifted.
    vterm_keyboard_unichar(vt, uint32_t(ch), modifiers(ctrl, false, alt));
    return takeOutput();
}

} // namespace shellpane
