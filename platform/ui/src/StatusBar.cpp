/*
 * A status bar is built on a QStatusBar placed in the frame's main window, with one label per
 * indicator id. Pane 0 stretches and sits where Qt shows temporary messages, so setting or reading
 * its text takes the bar's current message into account; the other panes are permanent widgets,
 * which such messages do not cover. Create must succeed before SetIndicators can add panes.
 */
#include "ui/StatusBar.h"

#include "Convert.h"
#include "ui/FrameWnd.h"
#include "ui/Ids.h"
#include "ui/Resources.h"
#include "ui/WindowHost.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace ui {

namespace {

// A string resource wins, even an empty one; the built-in text covers the three lock indicators
// when no module has the id, and other ids stay blank.
std::string indicatorText(unsigned id) {
    bool found = false;
    std::string text = LoadString(id, &found);
    if (found)
        return text;
    switch (id) {
    case ID_INDICATOR_CAPS:
        return "CAP";
    case ID_INDICATOR_NUM:
        return "NUM";
    case ID_INDICATOR_SCRL:
        return "SCRL";
    default:
        return {};
    }
}

} // namespace

StatusBar::StatusBar() = default;

StatusBar::~StatusBar() = default;

QWidget* StatusBar::CreateWidget(QWidget* parent) {
    return new WindowHost<QStatusBar>(this, parent);
}

bool StatusBar::Create(FrameWnd* dockFrame, DWORD style, unsigned id) {
    if (!dockFrame || !dockFrame->GetMainWindow() || GetWidget())
        return false;
    // WS_VISIBLE is held back here and applied only once the bar is in the main window.
    if (!Wnd::Create(dockFrame, Rect(), id, style & ~WS_VISIBLE))
        return false;
    attachToFrame(dockFrame, style);
    auto* sb = qobject_cast<QStatusBar*>(GetWidget());
    dockFrame->GetMainWindow()->setStatusBar(sb);
    sb->setVisible(style & WS_VISIBLE);
    return true;
}

bool StatusBar::SetIndicators(const std::vector<unsigned>& ids) {
    auto* sb = qobject_cast<QStatusBar*>(GetWidget());
    if (!sb)
        return false;
    for (QLabel* pane : panes) {
        // Qt only takes the label out of the bar and hides it, so it must also be deleted.
        sb->removeWidget(pane);
        delete pane;
    }
    panes.clear();
    indicators = ids;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* pane = new QLabel(sb);
        if (ids[i] == ID_SEPARATOR) {
            bool found = false;
            std::string idle = LoadString(AFX_IDS_IDLEMESSAGE, &found);
            pane->setText(toQString(found ? idle : "Ready"));
        } else {
            pane->setText(toQString(indicatorText(ids[i])));
        }
        if (i == 0)
            sb->addWidget(pane, 1);
        else
            sb->addPermanentWidget(pane);
        panes.push_back(pane);
    }
    return true;
}

void StatusBar::SetPaneText(int index, const std::string& text) {
    if (index < 0 || index >= int(panes.size()))
        return;
    // A temporary message would otherwise go on covering the new text.
    if (index == 0)
        if (auto* sb = qobject_cast<QStatusBar*>(GetWidget()))
            sb->clearMessage();
    panes[std::size_t(index)]->setText(toQString(text));
}

std::string StatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= int(panes.size()))
        return {};
    auto* sb = qobject_cast<QStatusBar*>(GetWidget());
    // Reports what the user sees: a temporary message, when there is one, stands in front of the
    // first pane's own text.
    if (index == 0 && sb && !sb->currentMessage().isEmpty())
        return fromQString(sb->currentMessage());
    return fromQString(panes[std::size_t(index)]->text());
}

} // namespace ui
