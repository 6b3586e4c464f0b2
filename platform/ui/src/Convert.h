/*
 * Converts colours, rectangles and strings between the library's types and Qt's.
 */
#pragma once

#include "ui/Color.h"
#include "ui/Rect.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string>

namespace ui {

inline QColor toQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// A COLORREF has no alpha, so the colour's alpha is lost.
inline COLORREF fromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
inline QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
inline Rect fromQRect(const QRect& r) {
    // QRect::right() is the last pixel inside, so the exclusive edge comes from the width: left 10
    // and width 5 give right 15.
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
inline QString toQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}

} // namespace ui
