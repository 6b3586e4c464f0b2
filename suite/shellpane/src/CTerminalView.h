#pragma once

#include <ui/LogFont.h>
#include <ui/View.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TerminalScreen.h"

// The terminal of a session window: it draws the emulator's screen in a monospaced font, sends what is
// typed (characters, Enter, arrows, function keys, Ctrl combinations) and tells the session its size in
// character cells when the window is resized. Shift+PageUp / Shift+PageDown and the mouse wheel (three
// lines a notch) scroll back through the lines that went off the top; a drag with the left button selects
// lines; Ctrl+Shift+C copies the selection (the screen when nothing is selected) and Ctrl+Shift+V or
// Shift+Insert paste.
class CTerminalView : public ui::View {
public:
    CTerminalView();

    // The device's output.
    void Feed(std::string_view bytes);
    // Shows a line about the connection, in its own colour, on a line of its own.
    void ShowNotice(const std::string& line);

    // Hears the bytes typed and the size (columns, rows) of the terminal.
    std::function<void(std::string)> onTyped;
    std::function<void(int, int)> onResized;

    // The lines of the live screen, without trailing blanks.
    std::vector<std::string> ScreenText() const;
    // The lines shown now (scrolled back or live).
    std::vector<std::string> ShownText() const;
    const shellpane::TerminalScreen& Screen() const { return screen; }
    int ScrolledBack() const { return back; }
    // The text Ctrl+Shift+C copies.
    std::string SelectionText() const;

protected:
    void OnDraw(ui::DC& dc) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnSysKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnChar(unsigned ch, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) override;
    void OnKillFocus() override;
    void OnLButtonDown(unsigned flags, ui::Point point) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    bool OnMouseWheel(unsigned flags, short delta, ui::Point point) override;

private:
    void send(const std::string& bytes);
    bool localKey(unsigned vk, bool ctrl, bool shift);
    void scroll(int lines);
    void paste();
    void drawRow(ui::DC& dc, int row);
    int rowAt(ui::Point point) const;
    void refresh();

    shellpane::TerminalScreen screen;
    ui::LogFont font;
    int cellWidth = 8;
    int cellHeight = 16;
    int back = 0; // lines scrolled back
    bool ctrlHeld = false;
    bool shiftHeld = false;
    std::optional<std::pair<int, int>> selection; // first and last row of the shown view
};
