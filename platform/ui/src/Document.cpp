/*
 * Keeps a document's title, path and modified flag in step while it is created, loaded and saved.
 * Both save commands go through DoSave, which settles the target, writes it with OnSaveDocument
 * and then may adopt the path. Serialize moves the contents, with false for loading and true for
 * saving, and does nothing here.
 */
#include "ui/Document.h"

#include "ui/FrameWnd.h"
#include "ui/Ids.h"
#include "ui/Prompter.h"
#include "ui/Resources.h"
#include "ui/WinApp.h"

#include <QApplication>

#include <filesystem>
#include <fstream>

namespace ui {

Document::Document() {
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    // The empty path makes DoSave ask for a name even when the document already has one.
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave({}, true); });
}

bool Document::OnNewDocument() {
    pathName.clear();
    modified = false;
    bool found = false;
    std::string untitled = LoadString(AFX_IDS_UNTITLED, &found);
    SetTitle(found ? untitled : "Untitled");
    return true;
}

void Document::SetTitle(const std::string& t) {
    title = t;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<FrameWnd*>(Wnd::FromWidget(top));
            frame && frame->GetActiveDocument() == this)
            frame->OnUpdateFrameTitle();
    }
}

bool Document::OnOpenDocument(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::binary);
    if (!file) {
        AfxMessageBox("Failed to open document.", MB_OK | MB_ICONWARNING);
        return false;
    }
    Serialize(file, false);
    SetPathName(path);
    modified = false;
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    std::fstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (file)
        Serialize(file, true);
    // Flushing before the check brings out a write error still waiting in the buffer, so the
    // document is not marked unmodified too early. A file that could not be opened fails here too.
    file.flush();
    if (!file) {
        AfxMessageBox("Failed to save document.", MB_OK | MB_ICONWARNING);
        return false;
    }
    modified = false;
    return true;
}

void Document::Serialize(std::iostream&, bool) {}

void Document::SetPathName(const std::string& path) {
    pathName = path;
    // A path of /tmp/a.txt gives the title a.txt.
    SetTitle(std::filesystem::path(path).filename().string());
}

bool Document::DoFileSave() {
    return DoSave(pathName, true);
}

bool Document::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        target = title;
        if (!GetPrompter().ChooseFile(AfxGetMainWnd(), false, "All Files (*)", target))
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target);
    return true;
}

} // namespace ui
