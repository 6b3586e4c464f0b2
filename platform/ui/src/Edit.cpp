/*
 * Wraps a QLineEdit as a child control configured from window style bits. Without a widget, before
 * Create or after DestroyWindow, the getters answer with empty values and the setters do nothing.
 */
#include "ui/Edit.h"

#include "Convert.h"
#include "Notify.h"
#include "ui/Wnd.h"

namespace ui {

Edit::~Edit() {
    DestroyWindow();
}

bool Edit::Create(DWORD style, const Rect& rect, Wnd* parent, unsigned id) {
    if (edit || !parent || !parent->GetClientWidget())
        return false;
    auto* made = new QLineEdit(parent->GetClientWidget());
    // An explicit hide keeps the control hidden when its parent is shown later; only WS_VISIBLE
    // shows it below.
    made->hide();
    made->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    made->setFrame(true);
    made->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        made->setEchoMode(QLineEdit::Password);
    // The low two bits form one alignment value, so they are compared as a whole.
    if ((style & 0x3) == ES_CENTER)
        made->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if ((style & 0x3) == ES_RIGHT)
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    made->setEnabled(!(style & WS_DISABLED));
    edit = made;
    WireControl(made, id);
    if (style & WS_VISIBLE)
        made->show();
    return true;
}

void Edit::DestroyWindow() {
    delete edit.data();
    edit = nullptr;
}

std::string Edit::GetWindowText() const {
    return edit ? fromQString(edit->text()) : std::string();
}

void Edit::SetWindowText(const std::string& text) {
    if (edit)
        edit->setText(toQString(text));
}

void Edit::ShowWindow(int command) {
    if (edit)
        edit->setVisible(command != SW_HIDE);
}

bool Edit::IsWindowVisible() const {
    // Asks for the control's own state, which stays visible while only the parent is hidden.
    return edit && !edit->isHidden();
}

Rect Edit::GetRect() const {
    if (!edit)
        return Rect();
    const QRect r = edit->geometry();
    // Computed because QRect::right() is one less: left 10 and width 50 give 60 here, not 59.
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace ui
