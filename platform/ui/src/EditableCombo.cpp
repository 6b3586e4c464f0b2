#include "EditableCombo.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {

void MakeDropDownCombo(QComboBox* box) {
    if (!box || !box->lineEdit())
        return;
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QLineEdit* edit = box->lineEdit();
    QObject::connect(edit, &QLineEdit::textEdited, box, [box, edit](const QString& text) {
        const int row = box->findText(text, Qt::MatchFixedString);
        if (row == box->currentIndex())
            return;
        // Changing the row rewrites the edit text: the typed text and the caret stay as they were.
        const int caret = edit->cursorPosition();
        box->setCurrentIndex(row);
        edit->setText(text);
        edit->setCursorPosition(caret);
    });
}

} // namespace ui
