#include "ui/View.h"

#include "ui/Document.h"
#include "ui/FrameWnd.h"

#include <QMainWindow>

namespace ui {

View::View() = default;

View::~View() {
    if (owningFrame)
        owningFrame->RemoveView(this);
}

bool View::CreateView(FrameWnd* frame, unsigned id) {
    if (!frame || !frame->GetMainWindow())
        return false;
    if (!Create(frame, Rect(), id, WS_CHILD | WS_VISIBLE))
        return false;
    owningFrame = frame;
    frame->AddView(this);
    frame->GetMainWindow()->setCentralWidget(GetWidget());
    if (!frame->GetActiveView())
        frame->SetActiveView(this);
    return true;
}

void View::OnInitialUpdate() { Invalidate(true); }

bool View::RouteCommand(unsigned id, unsigned code) {
    if (HandleCommand(id, code))
        return true;
    return document && document->RouteCommand(id, code);
}

bool View::RouteUpdate(CmdUI& cmdUI) {
    if (HandleUpdate(cmdUI))
        return true;
    return document && document->RouteUpdate(cmdUI);
}

void View::OnDraw(DC&) {}

void View::OnPaint(DC& dc) { OnDraw(dc); }

void View::PostNcDestroy() {
    if (owningFrame)
        owningFrame->RemoveView(this);
    owningFrame = nullptr;
    if (m_bAutoDelete)
        delete this;
}

} // namespace ui
