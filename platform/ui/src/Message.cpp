/*
 * Window messages travel to the target's widget as Qt events of one registered type: sent ones are
 * handled before the call returns and yield a result, posted ones wait for the event loop.
 */
#include "ui/Message.h"

#include "MessageEvent.h"
#include "ui/Wnd.h"

#include <QCoreApplication>

namespace ui {

QEvent::Type MessageEvent::eventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

LRESULT SendMessage(Wnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!target || !target->GetWidget())
        return 0;
    MessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(target->GetWidget(), &event);
    return event.result;
}

bool PostMessage(Wnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = target ? target->GetWidget() : nullptr;
    if (!widget)
        return false;
    // Qt takes ownership of a posted event and deletes it, so it must be on the heap.
    QCoreApplication::postEvent(widget, new MessageEvent(message, wParam, lParam));
    return true;
}

} // namespace ui
