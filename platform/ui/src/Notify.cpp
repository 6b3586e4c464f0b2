/*
 * Plain Qt controls are tied to the window that holds them: the id is stored as a dynamic property
 * on the widget, and Qt signals become notification codes passed to the holder's RouteCommand. The
 * holder is looked up at each notification, so a control may be moved to another parent after
 * wiring.
 */
#include "Notify.h"

#include "ui/ControlId.h"

#include "ui/Ids.h"
#include "ui/Wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {
const char* const kIdProperty = "ui_control_id";
}

unsigned ControlIdOf(const QWidget* control) {
    return control ? control->property(kIdProperty).toUInt() : 0;
}

void NotifyHolder(QWidget* control, unsigned id, unsigned code) {
    if (!control)
        return;
    if (Wnd* holder = Wnd::FromWidget(control->parentWidget()))
        holder->RouteCommand(id, code);
}

// Wire a control once: a second call adds further connections, and the first ones go on reporting
// the id they captured.
void WireControl(QWidget* control, unsigned id) {
    if (!control)
        return;
    control->setProperty(kIdProperty, id);
    // Each connection below has the control itself as context, so Qt drops it, and the raw pointer
    // captured here, when the control dies.
    auto notify = [control, id](unsigned code) { NotifyHolder(control, id, code); };
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [notify] { notify(BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [notify] { notify(EN_CHANGE); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [notify] { notify(EN_CHANGE); });
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        // A choice by the user: the selection changes, then the list closes on it.
        QObject::connect(box, &QComboBox::activated, box, [notify] {
            notify(CBN_SELCHANGE);
            notify(CBN_SELENDOK);
        });
        // Only an editable box has a line edit, and textEdited fires for typing, not for text set
        // by code.
        if (box->lineEdit())
            QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                             [notify] { notify(CBN_EDITCHANGE); });
    }
}

} // namespace ui

namespace ui {

void AttachControl(QWidget* control, unsigned id) {
    WireControl(control, id);
}

unsigned GetControlId(const QWidget* control) {
    return ControlIdOf(control);
}

} // namespace ui
