#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <ui/Prompter.h>

// The prompter of a run without a person (--screenshot, --export, --export-all), installed for its
// lifetime: each message box is printed on `err` as "iconwright: <text>" and answered with the button that
// changes nothing (Cancel, No, OK); every other dialog and menu is cancelled at once. Nothing waits.
class HeadlessPrompter : public ui::Prompter {
public:
    explicit HeadlessPrompter(std::ostream& err);
    ~HeadlessPrompter() override;
    HeadlessPrompter(const HeadlessPrompter&) = delete;
    HeadlessPrompter& operator=(const HeadlessPrompter&) = delete;

    // Whether anything was put to the user; such a run ends with status 1.
    bool Prompted() const { return m_bPrompted; }

    int MessageBox(ui::Wnd* owner, const std::string& text, const std::string& caption,
                   unsigned type) override;
    bool ChooseColor(ui::Wnd* owner, ui::COLORREF& color, unsigned flags) override;
    bool BrowseForFolder(ui::Wnd* owner, const std::string& title, std::string& folder) override;
    bool ChooseFile(ui::Wnd* owner, bool open, const std::string& filter, std::string& path) override;
    bool ChooseFont(ui::Wnd* owner, ui::LogFont& font) override;
    std::unique_ptr<QPrinter> ChoosePrinter(ui::Wnd* owner, unsigned flags) override;
    unsigned TrackPopupMenu(const ui::Menu& menu, ui::Point screen, ui::Wnd* owner) override;
    int RunModal(ui::Dialog& dialog) override;

private:
    bool Refuse(const std::string& what);

    std::ostream& m_err;
    ui::Prompter* m_pPrevious;
    bool m_bPrompted = false;
};
