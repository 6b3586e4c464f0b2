#pragma once

#include <ui/LogFont.h>
#include <ui/Prompter.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A prompter for tests: installs itself for its lifetime, records every prompt, and answers from queues.
// An empty queue gives the safe answer: a message box's first button (IDOK, IDYES, IDRETRY), cancel for
// the colour, folder, file, font and print dialogs, 0 for menus, IDCANCEL for dialogs.
//
// A scripted modal dialog runs for real: its widgets are built, OnInitDialog runs, then the script gets the
// dialog and fills controls and presses buttons by id (dialog.SetDlgItemText, dialog.ClickButton); the data
// exchange, checks and OK handling execute as for a user. A dialog the script leaves open ends IDCANCEL.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, Color, Folder, File, Print, Menu, Dialog, Font };
    struct MenuEntry {
        unsigned id;
        std::string text;
        bool enabled;
        bool checked;
    };
    // One prompt as shown.
    struct Record {
        Kind kind;
        std::string text;    // message text, folder title, dialog caption, face of the font offered
        std::string caption; // message-box caption
        unsigned type = 0;   // MB_* of a message box, flags of the colour and print dialogs
        int answer = 0;      // what the prompter answered (button id, IDOK / IDCANCEL, chosen menu id)
        unsigned dialogId = 0;
        std::vector<MenuEntry> menu; // the menu's items, separators as id 0 with empty text
        COLORREF initialColor = 0;   // the colour a colour dialog started on
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Queued answers, used in order.
    void AnswerMessage(int button);
    void AnswerColor(std::optional<COLORREF> color);
    void AnswerFolder(std::optional<std::string> folder);
    void AnswerFile(std::optional<std::string> path);
    // A print to a PDF file at path; nullopt cancels.
    void AnswerPrint(std::optional<std::string> pdfPath);
    void AnswerMenu(unsigned id);
    void AnswerDialog(std::function<void(Dialog&)> script);
    // The font the font chooser ends with; nullopt cancels.
    void AnswerFont(std::optional<LogFont> font);

    const std::vector<Record>& Records() const { return records; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;
    void Clear() { records.clear(); }

    int MessageBox(Wnd* owner, const std::string& text, const std::string& caption, unsigned type) override;
    bool ChooseColor(Wnd* owner, COLORREF& color, unsigned flags) override;
    bool BrowseForFolder(Wnd* owner, const std::string& title, std::string& folder) override;
    bool ChooseFile(Wnd* owner, bool open, const std::string& filter, std::string& path) override;
    bool ChooseFont(Wnd* owner, LogFont& font) override;
    std::unique_ptr<QPrinter> ChoosePrinter(Wnd* owner, unsigned flags) override;
    unsigned TrackPopupMenu(const Menu& menu, Point screen, Wnd* owner) override;
    int RunModal(Dialog& dialog) override;

private:
    Prompter* previous;
    std::vector<Record> records;
    std::deque<int> messages;
    std::deque<std::optional<COLORREF>> colors;
    std::deque<std::optional<std::string>> folders;
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<std::string>> prints;
    std::deque<unsigned> menus;
    std::deque<std::function<void(Dialog&)>> dialogs;
    std::deque<std::optional<LogFont>> fonts;
};

} // namespace ui
