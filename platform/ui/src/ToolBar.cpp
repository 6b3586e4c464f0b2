/*
 * Puts a command bar on a QToolBar. Creation makes the widget, attaches it to a frame and docks
 * it; loading then fills it with actions. The `buttons` vector holds ids and actions in bar order,
 * separators included, so one index means the same thing in all the queries. A triggered action
 * goes out as a command id, and OnUpdateCmdUI brings the enabled and checked state back from the
 * frame. Filling the bar needs the widget, so creation comes first.
 */
#include "ui/ToolBar.h"

#include "Convert.h"
#include "ui/DockSide.h"
#include "ui/FrameWnd.h"
#include "ui/Resources.h"
#include "ui/WindowHost.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace ui {

ToolBar::ToolBar() = default;

ToolBar::~ToolBar() = default;

QWidget* ToolBar::CreateWidget(QWidget* parent) {
    return new WindowHost<QToolBar>(this, parent);
}

QToolBar* ToolBar::GetToolBar() const {
    return qobject_cast<QToolBar*>(GetWidget());
}

bool ToolBar::Create(FrameWnd* dockFrame, DWORD style, unsigned id) {
    return CreateEx(dockFrame, 0, style, {}, id);
}

bool ToolBar::CreateEx(FrameWnd* dockFrame, DWORD, DWORD style, const Rect&, unsigned id) {
    if (!dockFrame || !dockFrame->GetMainWindow() || GetWidget())
        return false;
    // WS_VISIBLE is held back so that the bar does not show before it is docked; the full style
    // decides its visibility at the end.
    if (!Wnd::Create(dockFrame, Rect(), id, style & ~WS_VISIBLE))
        return false;
    attachToFrame(dockFrame, style);
    QToolBar* tb = GetToolBar();
    tb->setObjectName(QString("ToolBar%1").arg(id));
    tb->setMovable(style & CBRS_GRIPPER);
    tb->setFloatable(true);
    tb->setIconSize(QSize(16, 15));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    dockFrame->GetMainWindow()->addToolBar(ToolBarAreaOf(style), tb);
    tb->setVisible(style & WS_VISIBLE);
    return true;
}

bool ToolBar::LoadToolBar(unsigned id) {
    const ToolBarTemplate* t = FindToolBar(id);
    if (!t || !GetToolBar())
        return false;
    QImage strip = t->image.empty() ? QImage() : QImage(toQString(t->image));
    GetToolBar()->setIconSize(QSize(t->width, t->height));
    // actions() hands out its own list, so taking actions off the bar does not disturb the loop.
    for (QAction* a : GetToolBar()->actions())
        GetToolBar()->removeAction(a);
    buttons.clear();
    int image = 0;
    for (unsigned button : t->buttons) {
        addButton(button, strip, image, t->width, t->height);
        // Separators have no picture in the strip: ids 5, 0, 7 use images 0 and 1, not 0 and 2.
        if (button != 0)
            ++image;
    }
    return true;
}

bool ToolBar::SetButtons(const std::vector<unsigned>& ids) {
    if (!GetToolBar())
        return false;
    buttons.clear();
    for (QAction* a : GetToolBar()->actions())
        GetToolBar()->removeAction(a);
    // With a null strip no icon is cut, so the image index and size passed here have no effect.
    for (unsigned id : ids)
        addButton(id, QImage(), 0, 16, 15);
    return true;
}

void ToolBar::addButton(unsigned id, const QImage& strip, int imageIndex, int w, int h) {
    QToolBar* tb = GetToolBar();
    if (id == 0) {
        buttons.push_back({0, tb->addSeparator()});
        return;
    }
    std::string text = LoadString(id);
    // The string holds prompt and tip with a newline between them: "Open a file\nOpen" gives the
    // prompt "Open a file" and the tip "Open". Without a newline both are the whole text.
    std::string prompt = text.substr(0, text.find('\n'));
    std::string tip = text.find('\n') == std::string::npos ? prompt : text.substr(text.find('\n') + 1);
    QAction* a = tb->addAction(toQString(tip.empty() ? std::to_string(id) : tip));
    a->setData(id);
    // An icon is cut only when its whole cell lies in the strip. With cells 16 wide and a strip of
    // 40, image 1 ends at 32 and is used, while image 2 would end at 48 and the button stays
    // without one.
    if (!strip.isNull() && (imageIndex + 1) * w <= strip.width())
        a->setIcon(QIcon(QPixmap::fromImage(strip.copy(imageIndex * w, 0, w, h))));
    if (GetBarStyle() & CBRS_TOOLTIPS)
        a->setToolTip(toQString(tip));
    else
        a->setToolTip({});
    if (GetBarStyle() & CBRS_FLYBY)
        a->setStatusTip(toQString(prompt));
    // The action is also the context of the connection, so deleting it, as
    // ReplaceButtonWithControl does, ends the routing.
    QObject::connect(a, &QAction::triggered, a, [this, id] { RouteCommand(id); });
    buttons.push_back({id, a});
}

int ToolBar::GetCount() const {
    return int(buttons.size());
}

unsigned ToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? buttons[std::size_t(index)].id : 0;
}

int ToolBar::CommandToIndex(unsigned id) const {
    for (int i = 0; i < GetCount(); ++i) {
        // Id 0 marks separators, so asking for it gives -1 instead of the first separator.
        if (buttons[std::size_t(i)].id == id && id != 0)
            return i;
    }
    return -1;
}

unsigned ToolBar::GetButtonStyle(int index) const {
    QAction* a = index >= 0 && index < GetCount() ? buttons[std::size_t(index)].action : nullptr;
    if (!a || buttons[std::size_t(index)].id == 0)
        return TBBS_SEPARATOR;
    return a->isCheckable() ? TBBS_CHECKBOX : TBBS_BUTTON;
}

Rect ToolBar::GetItemRect(int index) const {
    QAction* a = GetAction(index);
    // GetAction hides separators, so their action is taken from the vector to find their place
    // too.
    if (!a && index >= 0 && index < GetCount())
        a = buttons[std::size_t(index)].action;
    if (!a || !GetToolBar())
        return {};
    QWidget* w = GetToolBar()->widgetForAction(a);
    return w ? fromQRect(w->geometry()) : Rect();
}

QAction* ToolBar::GetAction(int index) const {
    if (index < 0 || index >= GetCount() || buttons[std::size_t(index)].id == 0)
        return nullptr;
    return buttons[std::size_t(index)].action;
}

bool ToolBar::ReplaceButtonWithControl(int index, QWidget* control) {
    QToolBar* tb = GetToolBar();
    QAction* a = GetAction(index);
    if (!tb || !a || !control)
        return false;
    // The control inherits the button's tip unless it brings its own.
    if (control->toolTip().isEmpty())
        control->setToolTip(a->toolTip());
    // The old action marks the place in the bar, so the control goes in before it and the action
    // is removed only afterwards.
    QAction* holder = tb->insertWidget(a, control);
    // The button goes now: the bar would only schedule its deletion, and until then (in a program, past the
    // start of the event loop) the accessibility tree lists it beside the control that replaced it.
    QPointer<QWidget> button = tb->widgetForAction(a);
    tb->removeAction(a);
    delete a;
    delete button.data();
    // The holder takes over the id and the slot, so lookups by index or id still work. It is a
    // QWidgetAction, which OnUpdateCmdUI leaves alone.
    holder->setData(buttons[std::size_t(index)].id);
    buttons[std::size_t(index)].action = holder;
    return true;
}

void ToolBar::OnUpdateCmdUI(FrameWnd* target) {
    if (!target)
        return;
    for (auto& b : buttons) {
        if (b.id == 0 || !b.action || qobject_cast<QWidgetAction*>(b.action))
            continue;
        CommandState s = target->QueryCommandState(b.id);
        b.action->setEnabled(s.enabled);
        // An action becomes checkable the first time its command reports checked and is not turned
        // back here; from then on GetButtonStyle gives TBBS_CHECKBOX.
        if (s.checked)
            b.action->setCheckable(true);
        b.action->setChecked(s.checked);
    }
}

DWORD ToolBar::GetDockedSide() const {
    QToolBar* tb = GetToolBar();
    FrameWnd* dockFrame = GetDockingFrame();
    // A floating bar has no side, so it gives 0 just like a bar without a frame.
    if (!tb || !dockFrame || !dockFrame->GetMainWindow() || tb->isFloating())
        return 0;
    return SideOfArea(dockFrame->GetMainWindow()->toolBarArea(tb));
}

void ToolBar::EnableDocking(DWORD sides) {
    ControlBar::EnableDocking(sides);
    if (QToolBar* tb = GetToolBar())
        tb->setAllowedAreas(ToolBarAreasOf(sides));
}

} // namespace ui
