/*
 * Stands in for the user when nobody is there to answer: while an object of this class lives, it
 * is the prompter of the ui library and turns down what it is asked. Each request goes through
 * Refuse, which records that a prompt occurred and writes one line to the error stream, and the
 * caller then gets the answer for a cancelled prompt.
 */
#include "iconwright_shell/HeadlessPrompter.h"

#include <ostream>

#include <QPrinter>

#include <ui/Dialog.h>
#include <ui/DialogTemplate.h>
#include <ui/Ids.h>

namespace {

// Picks the answer that commits to least: Cancel where the box has it, No for a yes/no box, OK for
// a plain message. The mask strips icon and default-button flags first, so MB_YESNO combined with
// an icon still gives IDNO.
int UnchangingButton(unsigned type) {
    switch (type & ui::MB_TYPEMASK) {
    case ui::MB_OKCANCEL:
    case ui::MB_YESNOCANCEL:
    case ui::MB_RETRYCANCEL:
        return ui::IDCANCEL;
    case ui::MB_YESNO:
        return ui::IDNO;
    default:
        return ui::IDOK;
    }
}

} // namespace

// Keeps a reference to the stream, which must outlive this object. SetPrompter hands back the
// prompter it replaces, and the destructor reinstates that one, so nested instances have to be
// destroyed in reverse order of creation.
HeadlessPrompter::HeadlessPrompter(std::ostream& err) : m_err(err), m_pPrevious(ui::SetPrompter(this)) {}

HeadlessPrompter::~HeadlessPrompter() {
    ui::SetPrompter(m_pPrevious);
}

// Always returns false, so that the choosers can return its result directly as "cancelled". Their
// output arguments stay untouched.
bool HeadlessPrompter::Refuse(const std::string& what) {
    m_bPrompted = true;
    m_err << "iconwright: " << what << std::endl;
    return false;
}

int HeadlessPrompter::MessageBox(ui::Wnd*, const std::string& text, const std::string&, unsigned type) {
    Refuse(text);
    return UnchangingButton(type);
}

bool HeadlessPrompter::ChooseColor(ui::Wnd*, ui::COLORREF&, unsigned) {
    return Refuse("the colour dialog was cancelled: nobody runs this session");
}

bool HeadlessPrompter::BrowseForFolder(ui::Wnd*, const std::string& title, std::string&) {
    return Refuse("the folder dialog \"" + title + "\" was cancelled: nobody runs this session");
}

bool HeadlessPrompter::ChooseFile(ui::Wnd*, bool, const std::string&, std::string&) {
    return Refuse("the file dialog was cancelled: nobody runs this session");
}

bool HeadlessPrompter::ChooseFont(ui::Wnd*, ui::LogFont&) {
    return Refuse("the font dialog was cancelled: nobody runs this session");
}

std::unique_ptr<QPrinter> HeadlessPrompter::ChoosePrinter(ui::Wnd*, unsigned) {
    Refuse("the print dialog was cancelled: nobody runs this session");
    return nullptr;
}

unsigned HeadlessPrompter::TrackPopupMenu(const ui::Menu&, ui::Point, ui::Wnd*) {
    Refuse("a menu was dismissed: nobody runs this session");
    // Zero means that no command was chosen.
    return 0;
}

int HeadlessPrompter::RunModal(ui::Dialog& dialog) {
    const ui::DialogTemplate* dialogTemplate = dialog.GetTemplate();
    Refuse("the dialog \"" + (dialogTemplate ? dialogTemplate->caption : std::string()) +
           "\" was cancelled: nobody runs this session");
    // A dialog that has already ended keeps its own end code; only one still open is ended with
    // IDCANCEL.
    if (!dialog.IsEnded()) {
        dialog.EndDialog(ui::IDCANCEL);
    }
    return dialog.GetEndCode();
}
