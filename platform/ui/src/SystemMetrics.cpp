/*
 * Answers colour and size queries with a fixed grey palette and fixed pixel sizes, so the results
 * do not follow the desktop theme; only the screen size is read from Qt at the time of the call.
 * An index with no case of its own gives black or 0.
 */
#include "ui/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_3DHILIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DFACE:
        return RGB(192, 192, 192);
    case COLOR_3DSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW:
        return RGB(64, 64, 64);
    case COLOR_3DLIGHT:
        return RGB(223, 223, 223);
    default:
        return RGB(0, 0, 0);
    }
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB:
        return 16;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        QScreen* screen = QGuiApplication::primaryScreen();
        // Qt has no primary screen to offer, for instance, before the application object exists;
        // both sizes are then 0, so callers must not divide by them.
        if (!screen)
            return 0;
        return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
        return 0;
    }
}

} // namespace ui
