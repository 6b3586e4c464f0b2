/*
 * Prompts are answered from queues filled beforehand, without a user, and each one is logged in
 * records for later inspection. An object makes itself the current prompter when built and
 * restores the previous one when destroyed, so nested ones must go in reverse order. Each kind of
 * prompt has its own queue, served first in, first out; when it is empty, a message box gets a
 * default button that depends on its type and the other prompts count as cancelled.
 */
#include "ui/ScriptedPrompter.h"

#include "MenuState.h"
#include "ui/Dialog.h"
#include "ui/Ids.h"
#include "ui/Menu.h"

#include <QPrinter>

namespace ui {

namespace {

// An empty queue and a queued nullopt both give nullopt, so the choosers treat them alike as a
// cancel.
template <class T> std::optional<T> take(std::deque<std::optional<T>>& queue) {
    if (queue.empty())
        return std::nullopt;
    auto v = std::move(queue.front());
    queue.pop_front();
    return v;
}

int firstButton(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

// Submenus are folded into one list, so an item deep in a submenu can be chosen like a top-level
// one. Popup entries themselves are left out, while separators are kept.
void flatten(const Menu& menu, const MenuTemplate& items, Wnd* owner,
             std::vector<ScriptedPrompter::MenuEntry>& out) {
    for (const MenuItem& item : items) {
        if (item.IsPopup()) {
            flatten(menu, item.items, owner, out);
            continue;
        }
        CommandState s = item.IsSeparator() ? CommandState{} : MenuItemState(menu, owner, item.id);
        out.push_back({item.id, item.text, s.enabled, s.checked});
    }
}

} // namespace

ScriptedPrompter::ScriptedPrompter() : previous(SetPrompter(this)) {}

ScriptedPrompter::~ScriptedPrompter() {
    SetPrompter(previous);
}

void ScriptedPrompter::AnswerMessage(int button) {
    messages.push_back(button);
}
void ScriptedPrompter::AnswerColor(std::optional<COLORREF> color) {
    colors.push_back(color);
}
void ScriptedPrompter::AnswerFolder(std::optional<std::string> folder) {
    folders.push_back(std::move(folder));
}
void ScriptedPrompter::AnswerFile(std::optional<std::string> path) {
    files.push_back(std::move(path));
}
void ScriptedPrompter::AnswerPrint(std::optional<std::string> pdfPath) {
    prints.push_back(std::move(pdfPath));
}
void ScriptedPrompter::AnswerMenu(unsigned id) {
    menus.push_back(id);
}
void ScriptedPrompter::AnswerDialog(std::function<void(Dialog&)> script) {
    dialogs.push_back(std::move(script));
}
void ScriptedPrompter::AnswerFont(std::optional<LogFont> font) {
    fonts.push_back(std::move(font));
}

std::vector<std::string> ScriptedPrompter::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Record& r : records) {
        if (r.kind == Kind::Message)
            texts.push_back(r.text);
    }
    return texts;
}

int ScriptedPrompter::MessageBox(Wnd*, const std::string& text, const std::string& caption, unsigned type) {
    // This holds only while no answer is queued; a queued button is returned as given, without a
    // check that the box type offers it.
    int answer = firstButton(type);
    if (!messages.empty()) {
        answer = messages.front();
        messages.pop_front();
    }
    records.push_back({Kind::Message, text, caption, type, answer, 0, {}});
    return answer;
}

bool ScriptedPrompter::ChooseColor(Wnd*, COLORREF& color, unsigned flags) {
    auto answer = take(colors);
    // Recorded before color is overwritten, so StartColor still sees the caller's value.
    records.push_back(
        {Kind::Color, {}, {}, flags, answer ? IDOK : IDCANCEL, 0, {}, StartColor(color, flags)});
    if (answer)
        color = *answer;
    return answer.has_value();
}

bool ScriptedPrompter::BrowseForFolder(Wnd*, const std::string& title, std::string& folder) {
    auto answer = take(folders);
    records.push_back({Kind::Folder, title, {}, 0, answer ? IDOK : IDCANCEL, 0, {}});
    if (answer)
        folder = *answer;
    return answer.has_value();
}

bool ScriptedPrompter::ChooseFile(Wnd*, bool open, const std::string& filter, std::string& path) {
    auto answer = take(files);
    // The number after the two texts tells the direction: 1 for opening, 0 for saving.
    records.push_back({Kind::File, filter, {}, open ? 1u : 0u, answer ? IDOK : IDCANCEL, 0, {}});
    if (answer)
        path = *answer;
    return answer.has_value();
}

bool ScriptedPrompter::ChooseFont(Wnd*, LogFont& font) {
    auto answer = take(fonts);
    records.push_back({Kind::Font, font.lfFaceName, {}, 0, answer ? IDOK : IDCANCEL, 0, {}});
    if (answer)
        font = *answer;
    return answer.has_value();
}

std::unique_ptr<QPrinter> ScriptedPrompter::ChoosePrinter(Wnd*, unsigned flags) {
    auto answer = take(prints);
    records.push_back(
        {Kind::Print, answer.value_or(std::string()), {}, flags, answer ? IDOK : IDCANCEL, 0, {}});
    if (!answer)
        return nullptr;
    // The answer is a PDF path, so output goes to that file instead of a device.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(*answer));
    return printer;
}

unsigned ScriptedPrompter::TrackPopupMenu(const Menu& menu, Point, Wnd* owner) {
    Record r{Kind::Menu, {}, {}, 0, 0, 0, {}};
    flatten(menu, menu.Items(), owner, r.menu);
    unsigned answer = 0;
    if (!menus.empty()) {
        // The queued id is used up even when it cannot be chosen: a queued 5 whose item is
        // disabled returns 0 and is recorded as 0.
        answer = menus.front();
        menus.pop_front();
    }
    // Only an enabled item of this menu can be chosen.
    bool choosable = false;
    for (const MenuEntry& e : r.menu)
        choosable = choosable || (answer != 0 && e.id == answer && e.enabled);
    r.answer = choosable ? int(answer) : 0;
    records.push_back(r);
    return choosable ? answer : 0;
}

int ScriptedPrompter::RunModal(Dialog& dialog) {
    const DialogTemplate* t = dialog.GetTemplate();
    records.push_back({Kind::Dialog, t ? t->caption : std::string(), {}, 0, 0, dialog.GetTemplateId(), {}});
    // An index is kept, not a reference: the script may raise further prompts, and growing records
    // could move its elements.
    std::size_t index = records.size() - 1;
    // A dialog that has already ended leaves the queued script for the next one.
    if (!dialogs.empty() && !dialog.IsEnded()) {
        // Taken off the queue before it runs, so a nested dialog raised by the script gets the
        // following script, not this one again.
        auto script = std::move(dialogs.front());
        dialogs.pop_front();
        script(dialog);
    }
    // With no script, or one that leaves the dialog open, the dialog is cancelled.
    if (!dialog.IsEnded())
        dialog.EndDialog(IDCANCEL);
    records[index].answer = dialog.GetEndCode();
    return dialog.GetEndCode();
}

} // namespace ui
