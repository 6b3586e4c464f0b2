/*
 * Runs a dialog for entering multi-line text and choosing its font, built from a template defined
 * here in code. The text uses CR LF outside the dialog and plain LF in the edit box; OnInitDialog
 * converts it one way and OnOK the other, so cancelling leaves m_strText as it was.
 */
#include "sketchery/CTextInputDlg.h"

#include <ui/Prompter.h>
#include <ui/ResourceModule.h>
#include <ui/Resources.h>
#include <ui/Styles.h>

namespace {

// The library's own resources: the text dialog's template. Added to the chain when the first dialog is
// made, after the program's own module, which stays the current one.
const ui::ResourceModule& SketcheryResources() {
    static const ui::ResourceModule module = [] {
        ui::ResourceModule m;
        m.name = "sketchery";
        ui::DialogTemplate text;
        text.caption = "Input Text";
        text.cx = 220;
        text.cy = 112;
        text.items = {
            {ui::ControlKind::Edit, CTextInputDlg::kTextBox, "", 7, 7, 206, 76,
             ui::ES_MULTILINE | ui::ES_AUTOVSCROLL | ui::ES_WANTRETURN | ui::WS_VSCROLL},
            {ui::ControlKind::PushButton, CTextInputDlg::kFontButton, "Font...", 7, 91, 50, 14},
            {ui::ControlKind::DefPushButton, ui::IDOK, "OK", 109, 91, 50, 14},
            {ui::ControlKind::PushButton, ui::IDCANCEL, "Cancel", 163, 91, 50, 14},
        };
        m.dialogs[CTextInputDlg::kTemplateId] = text;
        return m;
    }();
    return module;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. Turning "\n" into "\r\n" would otherwise find
    // the new "\n" again and never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

CTextInputDlg::CTextInputDlg(ui::Wnd* pParent) : ui::Dialog(kTemplateId, pParent) {
    ui::AddResourceModule(SketcheryResources());
    MapCommand(kFontButton, [this] { OnFont(); });
}

CTextInputDlg::~CTextInputDlg() = default;

bool CTextInputDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kTextBox, Replaced(m_strText, "\r\n", "\n"));
    GotoDlgCtrl(kTextBox);
    return true;
}

void CTextInputDlg::OnOK() {
    m_strText = Replaced(GetDlgItemText(kTextBox), "\n", "\r\n");
    EndDialog(ui::IDOK);
}

void CTextInputDlg::OnFont() {
    // The prompt works on a copy, so dismissing it keeps the current font. An accepted choice is
    // stored at once, without waiting for OK.
    ui::LogFont font = m_logFont;
    if (ui::GetPrompter().ChooseFont(this, font)) {
        m_logFont = font;
    }
}
