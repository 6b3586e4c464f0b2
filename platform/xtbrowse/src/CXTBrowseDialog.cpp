/*
 * Runs the folder prompt on a copy of the stored path, so a cancelled prompt cannot change it.
 */
#include "xtbrowse/CXTBrowseDialog.h"

#include <ui/Ids.h>
#include <ui/Prompter.h>

int CXTBrowseDialog::DoModal() {
    std::string folder = selPath;
    if (!ui::GetPrompter().BrowseForFolder(owner, title, folder))
        return ui::IDCANCEL;
    // Stops at one character so the root "/" survives, while "/a//" becomes "/a".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    selPath = folder;
    return ui::IDOK;
}
