#pragma once

#include <string>

namespace ui {
class Wnd;
}

// The folder-browse dialog: a title, an owner window and the chosen folder, shown through the prompter.
class CXTBrowseDialog {
public:
    explicit CXTBrowseDialog(ui::Wnd* ownerArg = nullptr) : owner(ownerArg) {}

    void SetTitle(const std::string& text) { title = text; }
    const std::string& GetTitle() const { return title; }
    void SetOwner(ui::Wnd* wnd) { owner = wnd; }
    ui::Wnd* GetOwner() const { return owner; }
    // The folder shown first; empty for the current folder.
    void SetSelPath(const std::string& path) { selPath = path; }
    // The chosen folder (no trailing separator); unchanged by a cancelled run.
    const std::string& GetSelPath() const { return selPath; }

    // Lets the user choose a folder; IDOK with the folder chosen, IDCANCEL otherwise.
    int DoModal();

private:
    ui::Wnd* owner;
    std::string title;
    std::string selPath;
};
