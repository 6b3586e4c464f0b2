/*
 * Shows the notes and turns the pressed button into a deal code for the caller. The caller fills
 * noteText, runs the dialog and then reads dealCode. The constructor maps the three buttons to
 * choose, which stores the code and ends the dialog, while key presses are filtered before the
 * base class sees them.
 */
#include "CUpdateTipDlg.h"

#include "patchwatch/tagDealCode.h"
#include "patchwatch_resources/PatchwatchResources.h"

#include <QBrush>
#include <QDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int kMaxNoteCharacters = 0x7000;

// The notes are painted on white: one brush for the process, made on first use.
const QBrush& whiteBrush() {
    static const QBrush brush(QColor(255, 255, 255));
    return brush;
}

} // namespace

CUpdateTipDlg::CUpdateTipDlg() : ui::Dialog(IDD_UPDATE_TIP, nullptr) {
    MapCommand(IDC_INSTALL_NOW, [this] { choose(DEAL_INSTALL_NOW); });
    MapCommand(IDC_INSTALL_LATER, [this] { choose(DEAL_LATER); });
    MapCommand(IDC_IGNORE_UPDATE, [this] { choose(DEAL_IGNORE); });
}

bool CUpdateTipDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    SetDlgItemText(IDC_UPDATE_NOTES, noteText);
    LimitText(IDC_UPDATE_NOTES, kMaxNoteCharacters);
    if (QWidget* notes = GetDlgItem(IDC_UPDATE_NOTES)) {
        QPalette palette = notes->palette();
        palette.setBrush(QPalette::Base, whiteBrush());
        notes->setPalette(palette);
    }
    return true;
}

void CUpdateTipDlg::OnOK() {}

bool CUpdateTipDlg::DispatchQtEvent(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        QDialog* dialog = GetDialog();
        // The cast gives null both when no widget has the focus and when the focused one is not a
        // push button.
        bool onButton = dialog && qobject_cast<QPushButton*>(dialog->focusWidget());
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !onButton) {
            // Enter is the dialog's own OK, not "Install Now" (the default button).
            OnOK();
            return true;
        }
    }
    return ui::Dialog::DispatchQtEvent(event);
}

void CUpdateTipDlg::choose(int code) {
    // All three buttons end with IDOK, so only dealCode tells them apart; it stays 0 when no
    // button was chosen.
    dealCode = code;
    EndDialog(ui::IDOK);
}
