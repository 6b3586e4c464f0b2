#pragma once

#include <ui/Ids.h>
#include <ui/Wnd.h>

namespace ui {

class Document;

// The client window of a frame: paints itself on a retained surface through OnDraw and takes commands
// first. Create it as a child of its frame with id AFX_IDW_PANE_FIRST; it then fills the client area.
class View : public Wnd {
public:
    View();
    ~View() override;

    // Creates the view in frame's client area and, when none is active yet, makes it the active view.
    bool CreateView(FrameWnd* frame, unsigned id = AFX_IDW_PANE_FIRST);
    Document* GetDocument() const { return document; }
    void SetDocument(Document* doc) { document = doc; }

    // After the document is ready; the default repaints the view.
    virtual void OnInitialUpdate();

    // Maps the standard ID_FILE_PRINT: the print dialog, then one page drawn by OnPrint, in a document
    // named after the document's title.
    void EnableStandardPrinting();

    // Routing: this view, then its document.
    bool RouteCommand(unsigned id, unsigned code = 0) override;
    bool RouteUpdate(CmdUI& cmdUI) override;

    // Framework internal: the frame is going away.
    void DetachFrame() { owningFrame = nullptr; }

    // Views delete themselves when their window is destroyed; set false for a view held by value.
    bool m_bAutoDelete = true;

protected:
    void PostNcDestroy() override;
    // Draws the view; OnPaint calls it with the surface DC.
    virtual void OnDraw(DC& dc);
    // Draws the printed page; the default is OnDraw.
    virtual void OnPrint(DC& dc);
    void OnPaint(DC& dc) override;

private:
    Document* document = nullptr;
    FrameWnd* owningFrame = nullptr;
};

} // namespace ui
