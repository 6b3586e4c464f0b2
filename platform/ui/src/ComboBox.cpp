/*
 * Wraps a QComboBox as an index-based list of strings, each with a 64-bit number attached as item
 * data. Create makes the widget inside the parent's client widget; without it the other calls do
 * nothing or return CB_ERR, false or an empty string.
 */
#include "ui/ComboBox.h"

#include "Convert.h"
#include "EditableCombo.h"
#include "Notify.h"
#include "ui/ControlFont.h"
#include "ui/Wnd.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {

ComboBox::~ComboBox() = default;

bool ComboBox::Create(DWORD style, const Rect& rect, Wnd* parent, unsigned id) {
    if (!parent || !parent->GetClientWidget())
        return false;
    auto* made = new QComboBox(parent->GetClientWidget());
    // The low two style bits hold the combo kind; just CBS_DROPDOWN gets an edit field.
    made->setEditable((style & 0x3) == CBS_DROPDOWN);
    MakeDropDownCombo(made);
    box = made;
    MoveWindow(rect);
    if (style & WS_DISABLED)
        made->setEnabled(false);
    WireControl(made, id);
    if (style & WS_VISIBLE)
        made->show();
    return true;
}

void ComboBox::MoveWindow(const Rect& rect) {
    if (!box)
        return;
    // The rectangle's height includes the open list. The closed box keeps its hint height h, and
    // the rest becomes visible rows of h - 4 pixels: with h = 24 and a height of 124, 100 / 20
    // gives 5 rows.
    int h = box->sizeHint().height();
    box->setGeometry(rect.left, rect.top, rect.Width(), h);
    if (rect.Height() > h && h > 0)
        box->setMaxVisibleItems(std::max(1, (rect.Height() - h) / std::max(1, h - 4)));
}

void ComboBox::SetFont(const LogFont& lf) {
    SetControlFont(box, lf);
}

int ComboBox::AddString(const std::string& text) {
    if (!box)
        return CB_ERR;
    box->addItem(toQString(text), QVariant(qlonglong(0)));
    return box->count() - 1;
}

int ComboBox::InsertString(int index, const std::string& text) {
    if (!box)
        return CB_ERR;
    // An index out of range, -1 included, appends; the index returned is the one really used.
    if (index < 0 || index > box->count())
        index = box->count();
    box->insertItem(index, toQString(text), QVariant(qlonglong(0)));
    return index;
}

int ComboBox::DeleteString(int index) {
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    box->removeItem(index);
    return box->count();
}

void ComboBox::ResetContent() {
    if (box)
        box->clear();
}

int ComboBox::GetCount() const {
    return box ? box->count() : CB_ERR;
}

int ComboBox::GetCurSel() const {
    return box && box->currentIndex() >= 0 ? box->currentIndex() : CB_ERR;
}

int ComboBox::SetCurSel(int index) {
    if (!box)
        return CB_ERR;
    // An index out of range clears the selection and still returns CB_ERR, so clearing on purpose
    // with -1 does too.
    if (index < 0 || index >= box->count()) {
        box->setCurrentIndex(-1);
        return CB_ERR;
    }
    box->setCurrentIndex(index);
    return index;
}

long long ComboBox::GetItemData(int index) const {
    // Data equal to CB_ERR can't be told from this failure.
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    return box->itemData(index).toLongLong();
}

int ComboBox::SetItemData(int index, long long data) {
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    box->setItemData(index, QVariant(qlonglong(data)));
    return 0;
}

std::string ComboBox::GetLBText(int index) const {
    if (!box || index < 0 || index >= box->count())
        return {};
    return fromQString(box->itemText(index));
}

int ComboBox::FindString(int startAfter, const std::string& prefix) const {
    if (!box || box->count() == 0)
        return CB_ERR;
    QString p = toQString(prefix);
    int n = box->count();
    // The search begins after startAfter and wraps round, trying that item last: with 5 items and
    // startAfter 3 the order is 4, 0, 1, 2, 3.
    int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        if (box->itemText(i).startsWith(p, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

std::string ComboBox::GetWindowText() const {
    return box ? fromQString(box->currentText()) : std::string();
}

void ComboBox::SetWindowText(const std::string& text) {
    if (!box)
        return;
    // An edit field takes any text. A fixed list can only select an item with exactly this text,
    // and without one findText gives -1, which clears the selection.
    if (box->isEditable())
        box->setEditText(toQString(text));
    else
        box->setCurrentIndex(box->findText(toQString(text)));
}

void ComboBox::EnableWindow(bool enable) {
    if (box)
        box->setEnabled(enable);
}

bool ComboBox::IsWindowEnabled() const {
    return box && box->isEnabled();
}

} // namespace ui
