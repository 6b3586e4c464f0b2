#pragma once

#include "ui/Prompter.h"

namespace ui {

// The prompter that shows Qt's own dialogs to the user.
class QtPrompter : public Prompter {
public:
    int MessageBox(Wnd* owner, const std::string& text, const std::string& caption, unsigned type) override;
    bool ChooseColor(Wnd* owner, COLORREF& color, unsigned flags) override;
    bool BrowseForFolder(Wnd* owner, const std::string& title, std::string& folder) override;
    bool ChooseFile(Wnd* owner, bool open, const std::string& filter, std::string& path) override;
    // QFontDialog; defined in QtPrompterFontChooser.cpp.
    bool ChooseFont(Wnd* owner, LogFont& font) override;
    std::unique_ptr<QPrinter> ChoosePrinter(Wnd* owner, unsigned flags) override;
    unsigned TrackPopupMenu(const Menu& menu, Point screen, Wnd* owner) override;
    int RunModal(Dialog& dialog) override;
};

} // namespace ui
