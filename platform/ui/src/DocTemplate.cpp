/*
 * Ties one document, its frame and its view together, building each through a factory function.
 * OpenDocumentFile makes the document first, then loads the frame with a context carrying this
 * template and the document, from which the frame calls back into CreateView. Later calls reuse
 * the same document and frame; FrameDestroyed clears the frame pointer, so the next call builds a
 * new one.
 */
#include "ui/DocTemplate.h"

#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/Resources.h"
#include "ui/View.h"
#include "ui/WinApp.h"

namespace ui {

DocTemplate::DocTemplate(unsigned id, std::function<Document*()> doc, std::function<FrameWnd*()> frm,
                         std::function<View*()> view)
    : resourceId(id), makeDocument(std::move(doc)), makeFrame(std::move(frm)), makeView(std::move(view)) {}

DocTemplate::~DocTemplate() {
    // A frame that outlives its template keeps no pointer into it.
    if (frame) {
        frame->ForgetTemplate();
        // The view may outlive the document held here, so it has to let go of it first.
        if (View* view = frame->GetActiveView(); view && view->GetDocument() == document.get())
            view->SetDocument(nullptr);
    }
}

View* DocTemplate::CreateView(FrameWnd* frameWnd) {
    View* view = makeView ? makeView() : nullptr;
    if (!view)
        return nullptr;
    view->SetDocument(document.get());
    if (!view->CreateView(frameWnd)) {
        delete view;
        return nullptr;
    }
    frameWnd->SetActiveView(view);
    return view;
}

void DocTemplate::FrameDestroyed(FrameWnd* frameWnd) {
    if (frame == frameWnd)
        frame = nullptr;
}

Document* DocTemplate::OpenDocumentFile(const std::string* path) {
    // Remembered so that a failed frame drops only a document made by this call, not one that was
    // already there.
    bool fresh = !document;
    if (fresh)
        document.reset(makeDocument ? makeDocument() : new Document);
    if (!frame) {
        FrameWnd* made = makeFrame ? makeFrame() : nullptr;
        CreateContext context{this, document.get()};
        if (!made || !made->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            // A failed LoadFrame has deleted the frame.
            if (fresh)
                document.reset();
            return nullptr;
        }
        frame = made;
        if (WinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    bool ok = path ? document->OnOpenDocument(*path) : document->OnNewDocument();
    if (!ok)
        return nullptr;
    frame->OnUpdateFrameTitle();
    if (View* view = frame->GetActiveView())
        view->OnInitialUpdate();
    return document.get();
}

} // namespace ui
