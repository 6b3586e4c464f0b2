#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Document;
class FrameWnd;
class View;

// A single-document template: resource id (menu, key table, icon, title of the frame) and the factories
// of its document, frame and view. It holds one document at a time.
class DocTemplate {
public:
    DocTemplate(unsigned resourceId, std::function<Document*()> makeDocument,
                std::function<FrameWnd*()> makeFrame, std::function<View*()> makeView);
    virtual ~DocTemplate();

    // A new document, and on first use its frame and view; with a path, the document is read from it.
    // Returns the document, null on failure (nothing half made stays).
    Document* OpenDocumentFile(const std::string* path);
    Document* GetDocument() const { return document.get(); }
    FrameWnd* GetFrame() const { return frame; }
    unsigned GetResourceId() const { return resourceId; }

    // Makes the view of a frame being created (the frame's OnCreateClient calls it).
    View* CreateView(FrameWnd* frameWnd);
    // The frame tells its template it is gone.
    void FrameDestroyed(FrameWnd* frameWnd);

private:
    unsigned resourceId;
    std::function<Document*()> makeDocument;
    std::function<FrameWnd*()> makeFrame;
    std::function<View*()> makeView;
    std::unique_ptr<Document> document;
    FrameWnd* frame = nullptr;
};

// The single-document form the programs use.
using SingleDocTemplate = DocTemplate;

} // namespace ui
