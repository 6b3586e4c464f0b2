#pragma once

#include <ui/Color.h>
#include <ui/Point.h>

#include <memory>
#include <string>

class QPrinter;

namespace ui {

class Dialog;
class Menu;
class Wnd;
struct LogFont;

// Colour dialog flags.
constexpr unsigned CC_RGBINIT = 0x01;
constexpr unsigned CC_FULLOPEN = 0x02;
constexpr unsigned CC_ANYCOLOR = 0x100;
// Print dialog flags.
constexpr unsigned PD_NOSELECTION = 0x04;
constexpr unsigned PD_NOPAGENUMS = 0x08;
constexpr unsigned PD_HIDEPRINTTOFILE = 0x100000;
constexpr unsigned PD_USEDEVMODECOPIES = 0x40000;

// Every modal interaction with the user goes through the process's one prompter: message boxes, the
// colour dialog, the folder chooser, the file chooser, the font chooser, the print dialog, popup menus and
// modal dialogs. The default shows Qt dialogs; tests install a ScriptedPrompter.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Returns the button pressed (IDOK, IDYES, ...) for the MB_* button set of `type`.
    virtual int MessageBox(Wnd* owner, const std::string& text, const std::string& caption,
                           unsigned type) = 0;
    // Lets the user pick a colour, starting at `color` with CC_RGBINIT (else black); CC_FULLOPEN and
    // CC_ANYCOLOR ask for the full dialog that offers any colour. True (and `color` set) on OK.
    virtual bool ChooseColor(Wnd* owner, COLORREF& color, unsigned flags) = 0;
    // Lets the user pick a folder; true (and `folder` set, without a trailing separator) on OK.
    virtual bool BrowseForFolder(Wnd* owner, const std::string& title, std::string& folder) = 0;
    // Lets the user pick a file to open (open) or to save to; `filter` like "Text files (*.txt)".
    virtual bool ChooseFile(Wnd* owner, bool open, const std::string& filter, std::string& path) = 0;
    // Lets the user pick a font starting at `font`; true (and `font` set) on OK.
    virtual bool ChooseFont(Wnd* owner, LogFont& font) = 0;
    // The print dialog; the chosen printer, null when cancelled.
    virtual std::unique_ptr<QPrinter> ChoosePrinter(Wnd* owner, unsigned flags) = 0;
    // Shows a popup menu at a screen point; the chosen command id, 0 when dismissed. Items whose update
    // rules disable them cannot be chosen.
    virtual unsigned TrackPopupMenu(const Menu& menu, Point screen, Wnd* owner) = 0;
    // Runs a dialog modally (its widgets are built and OnInitDialog has run) until it ends; returns its end
    // code.
    virtual int RunModal(Dialog& dialog) = 0;
};

// The colour a colour dialog starts on: `color` with CC_RGBINIT, black without.
constexpr COLORREF StartColor(COLORREF color, unsigned flags) {
    return (flags & CC_RGBINIT) ? color : 0;
}

// The current prompter (the Qt one unless replaced).
Prompter& GetPrompter();
// Installs a prompter (null restores the Qt one); returns the previous one. The caller keeps ownership.
Prompter* SetPrompter(Prompter* prompter);

} // namespace ui
