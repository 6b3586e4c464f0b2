/*
 * Reads and moves the mouse pointer, in screen coordinates, through QCursor.
 */
#include "ui/Cursor.h"

#include <QCursor>

namespace ui {

Point GetCursorPos() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void SetCursorPos(int x, int y) {
    QCursor::setPos(x, y);
}

} // namespace ui
