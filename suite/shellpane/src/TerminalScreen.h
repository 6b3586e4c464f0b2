#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace shellpane {

// One character cell as the window draws it.
struct TerminalCell {
    char32_t ch = U' ';
    unsigned fg = 0xc0c0c0; // 0xRRGGBB
    unsigned bg = 0x000000;
    bool bold = false;
};

// The keys a terminal sends other than plain characters.
enum class TerminalKey {
    Enter,
    Tab,
    Backspace,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Function
};

// The screen of a terminal emulator (libvterm): the device's output is written into it; it keeps the
// visible cells, the cursor and the lines scrolled off the top (up to a limit), and turns keys into the
// bytes an xterm sends.
class TerminalScreen {
public:
    TerminalScreen(int rows, int cols);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Interprets bytes from the device.
    void Write(std::string_view bytes);
    // Changes the size; at least 1 x 1.
    void Resize(int rows, int cols);
    int Rows() const { return rows; }
    int Cols() const { return cols; }

    // A cell of the view scrolled back by `back` lines (0 = the live screen): row 0 is the top line shown.
    TerminalCell CellAt(int row, int col, int back) const;
    // The text of a line of that view, without trailing blanks.
    std::string LineText(int row, int back) const;
    // The cursor's row and column on the live screen.
    std::pair<int, int> Cursor() const;
    // How many lines have scrolled off the top and are kept.
    int ScrollbackLines() const { return int(scrollback.size()); }

    // The bytes a key sends; `ctrl`, `shift` and `alt` are the modifiers held; `number` is the function
    // key's number for TerminalKey::Function.
    std::string Key(TerminalKey key, bool ctrl, bool shift, bool alt, int number = 0);
    // The bytes a typed character sends (Ctrl with a letter sends its control code).
    std::string Char(char32_t ch, bool ctrl, bool alt);

private:
    static int pushLine(int cols, const void* cells, void* self);
    std::string takeOutput();
    TerminalCell liveCell(int row, int col) const;

    VTerm* vt;
    VTermScreen* screen;
    int rows;
    int cols;
    std::deque<std::vector<TerminalCell>> scrollback; // oldest first
    std::string output;
};

} // namespace shellpane
