/*
 * Gives owner-drawn buttons an accessibility interface with the button role, a name, a pressed
 * state and a press action. Qt asks the installed factory about an object, and the factory answers
 * null for whatever isn't such a button. The interface looks the button up again on each call,
 * since the widget's host loses its owner once the Wnd detaches.
 */
#include "ButtonAccessible.h"

#include "Convert.h"
#include "ui/OwnerDrawButton.h"
#include "ui/WindowHost.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

OwnerDrawButton* buttonOf(QObject* object) {
    // A cross-cast: WindowHostBase is no QObject, but a WindowHost derives from both.
    auto* host = dynamic_cast<WindowHostBase*>(object);
    return host ? dynamic_cast<OwnerDrawButton*>(host->Owner()) : nullptr;
}

QString withoutMnemonics(QString text) {
    // Doubled ampersands are parked as \x01 while the single ones go: "&Save && E&xit" becomes
    // "Save & Exit".
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
}

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (!widget()->toolTip().isEmpty())
            return widget()->toolTip();
        OwnerDrawButton* button = buttonOf(widget());
        return button ? withoutMnemonics(toQString(button->GetWindowText())) : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        OwnerDrawButton* button = buttonOf(widget());
        s.pressed = button && (button->GetItemState() & ODS_SELECTED);
        return s;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        OwnerDrawButton* button = buttonOf(widget());
        // A disabled button isn't clicked; the press then goes to the base class like other
        // actions.
        if (action == pressAction() && button && button->IsWindowEnabled())
            button->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* buttonFactory(const QString&, QObject* object) {
    return buttonOf(object) ? new ButtonAccessible(static_cast<QWidget*>(object)) : nullptr;
}

} // namespace

void InstallButtonAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ui
