/*
 * Shows tool tips for rectangles inside a window. Create hangs an event filter on the owner's
 * client widget, AddTool records text and rectangle, and the filter answers tip requests from that
 * list. Create has to come first, since AddTool refuses without the filter.
 */
#include "ui/ToolTipCtrl.h"

#include "Convert.h"
#include "ui/Wnd.h"

#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>

namespace ui {

// Answers the owner widget's tool-tip requests from the tools' rectangles.
class ToolTipCtrl::Filter : public QObject {
public:
    Filter(ToolTipCtrl& tipsArg, QWidget* widgetArg) : tips(tipsArg), widget(widgetArg) {
        widget->installEventFilter(this);
    }
    ~Filter() override {
        // The QPointer turns null when the widget is deleted first, and then there is nothing left
        // to remove.
        if (widget)
            widget->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget || event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        Point at(help->pos().x(), help->pos().y());
        if (const Tool* tool = tips.findTool(at)) {
            QToolTip::showText(help->globalPos(), toQString(tool->text), widget, toQRect(tool->rect));
            return true;
        }
        // A request outside the tools is consumed as well, so a tip left from another tool
        // disappears and the widget does not handle the event itself.
        QToolTip::hideText();
        event->ignore();
        return true;
    }

private:
    ToolTipCtrl& tips;
    QPointer<QWidget> widget;
};

ToolTipCtrl::ToolTipCtrl() = default;

ToolTipCtrl::~ToolTipCtrl() = default;

bool ToolTipCtrl::Create(Wnd* owner) {
    if (filter || !owner || !owner->GetClientWidget())
        return false;
    filter = std::make_unique<Filter>(*this, owner->GetClientWidget());
    return true;
}

bool ToolTipCtrl::AddTool(const std::string& text, const Rect& rect, unsigned id) {
    if (!filter)
        return false;
    tools.push_back({text, rect, id});
    return true;
}

const ToolTipCtrl::Tool* ToolTipCtrl::findTool(Point point) const {
    // Where rectangles overlap, the tool added first wins.
    for (const Tool& tool : tools) {
        if (tool.rect.PtInRect(point))
            return &tool;
    }
    return nullptr;
}

std::string ToolTipCtrl::HitTest(Point point) const {
    const Tool* tool = findTool(point);
    return tool ? tool->text : std::string();
}

} // namespace ui
