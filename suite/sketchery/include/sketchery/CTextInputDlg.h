#pragma once

#include <string>

#include <ui/Dialog.h>
#include <ui/LogFont.h>

// The dialog that asks for a text object's text and font: a multi-line text box and a "Font..." button
// that opens the font chooser. Line breaks come back as "\r\n".
class CTextInputDlg : public ui::Dialog {
public:
    // Template of the dialog and ids of its text box and font button.
    static constexpr unsigned kTemplateId = 30400;
    static constexpr int kTextBox = 1000;
    static constexpr int kFontButton = 1001;

    // A dialog owned by pParent with an empty text and the default font.
    explicit CTextInputDlg(ui::Wnd* pParent);
    ~CTextInputDlg() override;

    // The text offered in the box; lines may be separated by "\r\n" or "\n".
    void SetText(const std::string& text) { m_strText = text; }
    // The text the dialog ended with (after OK), lines separated by "\r\n".
    const std::string& GetText() const { return m_strText; }

    bool OnInitDialog() override;
    void OnOK() override;

    // The font offered to the font chooser and the one chosen there.
    ui::LogFont m_logFont;

private:
    void OnFont();

    std::string m_strText;
};
