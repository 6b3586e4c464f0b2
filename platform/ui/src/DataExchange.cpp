/*
 * Copies values between a dialog's controls and the program's variables, with m_bSaveAndValidate
 * choosing the direction. The first failure sets a flag that turns the remaining transfers and
 * checks into no-ops, so the user sees one message per pass. Each transfer records its control in
 * lastId, and the range checks rely on that to place the focus, so a check must directly follow
 * the transfer of its value.
 */
#include "ui/DataExchange.h"

#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "ui/Ids.h"
#include "ui/WinApp.h"

#include <QComboBox>
#include <QString>

namespace ui {

void DataExchange::failWith(const std::string& prompt) {
    if (failed)
        return;
    failed = true;
    dlg.MessageBox(prompt, {}, MB_OK | MB_ICONWARNING);
    dlg.GotoDlgCtrl(lastId);
}

void DataExchange::Fail() {
    failed = true;
    dlg.GotoDlgCtrl(lastId);
}

void DataExchange::Text(int id, std::string& value) {
    if (failed)
        return;
    lastId = id;
    if (m_bSaveAndValidate)
        value = dlg.GetDlgItemText(id);
    else
        dlg.SetDlgItemText(id, value);
}

void DataExchange::Text(int id, int& value) {
    if (failed)
        return;
    lastId = id;
    if (!m_bSaveAndValidate) {
        dlg.SetDlgItemInt(id, value);
        return;
    }
    bool ok = false;
    // " 42 " is read as 42; empty text, "4x" or a number too large for int fails and leaves value
    // as it was.
    int v = QString::fromStdString(dlg.GetDlgItemText(id)).trimmed().toInt(&ok);
    if (!ok)
        return failWith("Please enter an integer.");
    value = v;
}

void DataExchange::CBIndex(int id, int& index) {
    if (failed)
        return;
    lastId = id;
    ComboBox box = dlg.GetComboBox(id);
    if (m_bSaveAndValidate)
        index = box.GetCurSel();
    else
        box.SetCurSel(index);
}

void DataExchange::Control(int id, ComboBox& box) {
    if (failed)
        return;
    lastId = id;
    box.Attach(qobject_cast<QComboBox*>(dlg.GetDlgItem(id)));
}

void DataExchange::MaxChars(const std::string& value, int max) {
    if (failed || !m_bSaveAndValidate)
        return;
    // The length is counted in QString's UTF-16 units, not in the bytes of the std::string.
    if (QString::fromStdString(value).size() > max)
        failWith("Please enter no more than " + std::to_string(max) + " characters.");
}

void DataExchange::MinMaxInt(int value, int min, int max) {
    if (failed || !m_bSaveAndValidate)
        return;
    if (value < min || value > max)
        failWith("Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) +
                 ".");
}

} // namespace ui
