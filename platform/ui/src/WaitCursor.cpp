/*
 * Shows the wait cursor for as long as an object lives; nested objects stack, as Qt's override
 * cursors do.
 */
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

WaitCursor::WaitCursor() {
    if (QGuiApplication::instance())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
