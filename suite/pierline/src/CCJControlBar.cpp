/*
 * Builds a docking bar from two windows: the bar itself, hosted on a QDockWidget, and an inner
 * child window that fills it and sends its painting, sizes, messages and commands back to the bar.
 * Create stores the default size, makes the widgets and only then lets sizes through. Docking
 * state is read from Qt on request, while the frame keeps plain pointers to its bars, so a bar
 * signs off there when destroyed.
 */
#include "pierline/CCJControlBar.h"

#include "pierline/CCJFrameWnd.h"

#include <ui/DC.h>
#include <ui/DockSide.h>
#include <ui/SystemMetrics.h>
#include <ui/WindowHost.h>

#include <QDockWidget>
#include <QMainWindow>

// The inside area: a self-painting child window that hands painting, sizes and commands to its bar.
class CCJControlBar::Inside : public ui::Wnd {
public:
    explicit Inside(CCJControlBar& owner) : bar(owner) {}
    // Holds back sizes until Create has finished, so OnSize doesn't run on a half-built bar.
    bool ready = false;

    bool RouteCommand(unsigned id, unsigned code) override { return bar.RouteCommand(id, code); }
    bool RouteUpdate(ui::CmdUI& cmdUI) override { return bar.RouteUpdate(cmdUI); }
    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM w, ui::LPARAM l) override {
        return bar.WindowProc(message, w, l);
    }

protected:
    void OnPaint(ui::DC& dc) override { bar.OnPaint(dc); }
    void OnSize(unsigned type, int cx, int cy) override {
        if (ready)
            bar.OnSize(type, cx, cy);
    }

private:
    CCJControlBar& bar;
};

CCJControlBar::CCJControlBar() : inside(std::make_unique<Inside>(*this)) {}

CCJControlBar::~CCJControlBar() {
    // The frame's rows don't own their bars, so this pointer must leave them before the object
    // dies. OnDestroy may have done it already; a second removal finds nothing.
    if (auto* dockFrame = dynamic_cast<CCJFrameWnd*>(GetDockingFrame()))
        dockFrame->SizeBarGone(this);
    // Detached first, so the base class isn't left with a pointer to the deleted inner window.
    SetClientWindow(nullptr);
    inside.reset();
}

QWidget* CCJControlBar::CreateWidget(QWidget* parent) {
    auto* dock = new ui::WindowHost<QDockWidget>(this, parent);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    // Created without a parent, since setWidget makes the dock its parent. The Inside object
    // itself stays owned by the bar.
    if (inside->Create(nullptr, ui::Rect(ui::Point(0, 0), sizeDefault), 0, 0)) {
        dock->setWidget(inside->GetWidget());
        inside->GetWidget()->show();
        SetClientWindow(inside.get());
    }
    return dock;
}

bool CCJControlBar::Create(ui::FrameWnd* dockFrame, unsigned id, const std::string& title, ui::Size size,
                           ui::DWORD style) {
    // Also refuses a second Create on a bar that already has its widget.
    if (!dockFrame || !dockFrame->GetMainWindow() || GetWidget())
        return false;
    // Must precede the creation of the widget: CreateWidget sizes the inside area from it.
    sizeDefault = size;
    attachToFrame(dockFrame, style);
    // Created hidden, so that the bar appears only once it has its name and title.
    if (!ui::Wnd::Create(dockFrame, ui::Rect(), id, style & ~ui::WS_VISIBLE))
        return false;
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    // QMainWindow's saveState and restoreState recognise docks by object name; id 59 gives
    // "ControlBar59".
    dock->setObjectName(QString("ControlBar%1").arg(id));
    SetWindowText(title);
    dock->setVisible(style & ui::WS_VISIBLE);
    // Sizes held back so far are made up for by one OnSize call with the current client area.
    inside->ready = true;
    ui::Rect r = GetClientRect();
    OnSize(0, r.Width(), r.Height());
    return true;
}

bool CCJControlBar::DispatchQtEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        return false; // the inside area reports the sizes that matter
    return ui::ControlBar::DispatchQtEvent(event);
}

void CCJControlBar::OnPaint(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_3DFACE));
}

void CCJControlBar::OnDestroy() {
    if (auto* dockFrame = dynamic_cast<CCJFrameWnd*>(GetDockingFrame()))
        dockFrame->SizeBarGone(this);
    ui::ControlBar::OnDestroy();
}

bool CCJControlBar::IsFloating() const {
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    return dock && dock->isFloating();
}

ui::DWORD CCJControlBar::GetDockedSide() const {
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    ui::FrameWnd* dockFrame = GetDockingFrame();
    // Asks the main window rather than the frame's rows, so a bar the user has dragged reports its
    // present side; 0 means floating or not in a frame.
    if (!dock || dock->isFloating() || !dockFrame || !dockFrame->GetMainWindow())
        return 0;
    return ui::SideOfArea(dockFrame->GetMainWindow()->dockWidgetArea(dock));
}

void CCJControlBar::EnableDocking(ui::DWORD sides) {
    ui::ControlBar::EnableDocking(sides);
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    // Before Create there is no dock widget to restrict, and only the base class call takes
    // effect.
    if (!dock)
        return;
    dock->setAllowedAreas(ui::DockWidgetAreasOf(sides));
}
