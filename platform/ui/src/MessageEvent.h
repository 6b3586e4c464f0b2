#pragma once

#include "ui/Message.h"

#include <QEvent>

namespace ui {

// A window message carried as a Qt event: sent for SendMessage, posted for PostMessage.
class MessageEvent : public QEvent {
public:
    MessageEvent(UINT m, WPARAM w, LPARAM l) : QEvent(eventType()), message(m), wParam(w), lParam(l) {}
    static QEvent::Type eventType();

    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
};

} // namespace ui
