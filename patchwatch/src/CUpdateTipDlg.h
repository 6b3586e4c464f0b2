#pragma once

#include <ui/Dialog.h>

#include <string>

// The update tip (dialog 9000): the release notes, and the choice to install now, later, or to ignore
// the update. Enter does nothing; Esc and the close box end it with Cancel.
class CUpdateTipDlg : public ui::Dialog {
public:
    // Without a parent window; fill noteText before running it.
    CUpdateTipDlg();

    // Fills the read-only notes edit (cut at 28 672 characters) on white.
    bool OnInitDialog() override;
    // The dialog's own OK does nothing: only the three buttons end it.
    void OnOK() override;
    // Enter runs OnOK wherever the focus is, except on a button, which Enter presses.
    bool DispatchQtEvent(QEvent* event) override;

    std::string noteText;
    int dealCode = 0;

private:
    void choose(int code);
};
