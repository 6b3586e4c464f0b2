/*
 * Ties a drawing window to its frame and document. CreateView makes it the frame's central widget,
 * commands and updates try the view before the document, and by default both painting and printing
 * end in OnDraw.
 */
#include "ui/View.h"

#include "ui/DC.h"
#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/Prompter.h"

#include <QMainWindow>
#include <QPrinter>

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
    // The first view of a frame becomes the active one; later views do not take that over.
    if (!frame->GetActiveView())
        frame->SetActiveView(this);
    return true;
}

void View::OnInitialUpdate() {
    Invalidate(true);
}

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

void View::OnPrint(DC& dc) {
    OnDraw(dc);
}

void View::EnableStandardPrinting() {
    MapCommand(ID_FILE_PRINT, [this] {
        std::unique_ptr<QPrinter> printer = GetPrompter().ChoosePrinter(this, 0);
        if (!printer)
            return;
        DC dc(printer.get());
        // A result of 0 or less means that the job did not start, so no page is begun.
        if (dc.StartDoc(document ? document->GetTitle() : std::string("Untitled")) <= 0)
            return;
        dc.StartPage();
        OnPrint(dc);
        dc.EndPage();
        dc.EndDoc();
    });
}

void View::OnPaint(DC& dc) {
    OnDraw(dc);
}

void View::PostNcDestroy() {
    if (owningFrame)
        owningFrame->RemoveView(this);
    // Cleared before the delete, so that the destructor does not take the view off the frame a
    // second time.
    owningFrame = nullptr;
    if (m_bAutoDelete)
        delete this;
}

} // namespace ui
