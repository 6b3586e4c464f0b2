#include "CUpdateTipDlg.h"

#include "patchwatch/tagDealCode.h"
#include "patchwatch_resources/PatchwatchResources.h"

#include <QBrush>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int kMaxNoteCharacters = 0x7000;

// The notes are painted on white: one brush for the process, made on first use.
const QBrush& whiteBrush() {
    static const QBrush brush(QColor(255, 255, 255));
    return brush;
}

// The notes edit takes Enter itself, as a multi-line edit does, so Enter never reaches the dialog's
// default button while the notes have the focus.
class KeepEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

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
        notes->installEventFilter(new KeepEnter(notes));
    }
    return true;
}

void CUpdateTipDlg::OnOK() {}

void CUpdateTipDlg::choose(int code) {
    dealCode = code;
    EndDialog(ui::IDOK);
}
