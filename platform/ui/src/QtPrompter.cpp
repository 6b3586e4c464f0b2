/*
 * Prompts are shown as modal Qt dialogs whose parent is the owner's top-level window, or the
 * active window when the owner has no widget. Win32-style flags are mapped to Qt options on the
 * way in, and Qt's answers to ids or plain values on the way out. When the user backs out of a
 * chooser, it returns false or null and leaves the caller's value as it was.
 */
#include "QtPrompter.h"

#include "Convert.h"
#include "MenuState.h"
#include "ui/Dialog.h"
#include "ui/Ids.h"
#include "ui/Menu.h"
#include "ui/Wnd.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

QWidget* parentOf(Wnd* owner) {
    if (owner && owner->GetWidget())
        return owner->GetWidget()->window();
    return QApplication::activeWindow();
}

// Submenus recurse with their own item list but the same top menu, since MenuItemState takes the
// update-rule choice from that. Each command's action carries its id as data, which TrackPopupMenu
// reads back.
void fillMenu(QMenu* qmenu, const Menu& menu, const MenuTemplate& items, Wnd* owner) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            qmenu->addSeparator();
        } else if (item.IsPopup()) {
            fillMenu(qmenu->addMenu(toQString(item.text)), menu, item.items, owner);
        } else {
            QAction* a = qmenu->addAction(toQString(item.text));
            CommandState s = MenuItemState(menu, owner, item.id);
            a->setEnabled(s.enabled);
            // Only a checked item is made checkable, and this must come before setChecked, which
            // has no effect on an action that is not checkable.
            a->setCheckable(s.checked);
            a->setChecked(s.checked);
            a->setData(item.id);
        }
    }
}

} // namespace

int QtPrompter::MessageBox(Wnd* owner, const std::string& text, const std::string& caption, unsigned type) {
    QMessageBox box(parentOf(owner));
    box.setWindowTitle(toQString(caption));
    box.setText(toQString(text));
    // The icon sits in bits 4 to 7, apart from the button set that MB_TYPEMASK picks out below:
    // with the Win32 values, a type of 0x24 gives 0x20, the question icon, here and 4, Yes and No,
    // there.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    // The order matters: the first entry becomes the default button. The same list later maps Qt's
    // answer back to an id.
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (auto& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    auto pressed = QMessageBox::StandardButton(box.exec());
    for (auto& c : choices) {
        if (c.button == pressed)
            return c.id;
    }
    // Closing the box without a button is Cancel where there is one, else the only button.
    for (auto& c : choices) {
        if (c.id == IDCANCEL)
            return IDCANCEL;
    }
    // Only a Yes/No box gets here with more than one choice, and closing it counts as No.
    return choices.size() == 1 ? choices.front().id : IDNO;
}

bool QtPrompter::ChooseColor(Wnd* owner, COLORREF& color, unsigned flags) {
    // Qt's own dialog is always fully open and offers any colour; a desktop's native one may offer only a
    // palette of swatches.
    QColorDialog::ColorDialogOptions options;
    if (flags & (CC_FULLOPEN | CC_ANYCOLOR))
        options |= QColorDialog::DontUseNativeDialog;
    QColor picked = QColorDialog::getColor(toQColor(StartColor(color, flags)), parentOf(owner), {}, options);
    if (!picked.isValid())
        return false;
    color = fromQColor(picked);
    return true;
}

bool QtPrompter::BrowseForFolder(Wnd* owner, const std::string& title, std::string& folder) {
    QString dir = QFileDialog::getExistingDirectory(parentOf(owner), toQString(title), toQString(folder));
    if (dir.isEmpty())
        return false;
    folder = fromQString(dir);
    return true;
}

// The path is both the starting place and the result; only a non-empty choice overwrites it.
bool QtPrompter::ChooseFile(Wnd* owner, bool open, const std::string& filter, std::string& path) {
    QString chosen =
        open ? QFileDialog::getOpenFileName(parentOf(owner), {}, toQString(path), toQString(filter))
             : QFileDialog::getSaveFileName(parentOf(owner), {}, toQString(path), toQString(filter));
    if (chosen.isEmpty())
        return false;
    path = fromQString(chosen);
    return true;
}

std::unique_ptr<QPrinter> QtPrompter::ChoosePrinter(Wnd* owner, unsigned flags) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parentOf(owner));
    // The PD_ flags tested here switch features off, so each Qt option is added when its flag is
    // absent.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_HIDEPRINTTOFILE))
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

unsigned QtPrompter::TrackPopupMenu(const Menu& menu, Point screen, Wnd* owner) {
    QMenu qmenu(parentOf(owner));
    fillMenu(&qmenu, menu, menu.Items(), owner);
    // A dismissed menu gives a null action, reported as 0, so 0 cannot serve as a command id.
    QAction* chosen = qmenu.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toUInt() : 0;
}

// Returns -1 when there is no Qt dialog; a dialog that has already ended is not run, and its end
// code is returned at once.
int QtPrompter::RunModal(Dialog& dialog) {
    QDialog* d = dialog.GetDialog();
    if (!d)
        return -1;
    if (!dialog.IsEnded())
        d->exec();
    return dialog.GetEndCode();
}

} // namespace ui
