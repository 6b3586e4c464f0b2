#pragma once

#include <ui/Wnd.h>

#include <QPaintEvent>

namespace ui {

// The Qt widget of a Wnd: a QBase (QWidget, QMainWindow, QDialog, QToolBar, ...) that hands its events to
// its Wnd first. A Wnd subclass that needs another widget kind returns `new WindowHost<Q>(this, parent)`
// from CreateWidget.
class WindowHostBase {
public:
    explicit WindowHostBase(Wnd* owner) : wnd(owner) {}
    virtual ~WindowHostBase() = default;
    // Cuts the tie to the Wnd (the Wnd is going away first).
    void Detach() { wnd = nullptr; }
    Wnd* Owner() const { return wnd; }

protected:
    Wnd* wnd;
};

template <class QBase> class WindowHost : public QBase, public WindowHostBase {
public:
    WindowHost(Wnd* owner, QWidget* parent) : QBase(parent), WindowHostBase(owner) {}
    ~WindowHost() override {
        if (Wnd* w = wnd) {
            wnd = nullptr;
            w->WidgetDestroyed(this);
        }
    }

protected:
    bool event(QEvent* e) override {
        if (wnd && wnd->DispatchQtEvent(e))
            return true;
        return QBase::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        if (wnd && wnd->PaintsItself())
            wnd->PaintSurfaceTo(this, e->region());
        else
            QBase::paintEvent(e);
    }
};

} // namespace ui
