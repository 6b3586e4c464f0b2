#include "WindowSystem.h"

#include <QGuiApplication>

#if defined(UI_HAS_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define UI_FLUSHES_XCB 1
#endif

namespace ui {

void FlushWindowSystem() {
#ifdef UI_FLUSHES_XCB
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return; // the offscreen platform offers the X11 interface too, without a connection
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
#endif
}

} // namespace ui
