#pragma once

#include <ui/CommandTarget.h>

#include <iosfwd>
#include <string>

namespace ui {

// A document of the document/view kind: a title, a file path, a modified flag, and Serialize.
class Document : public CommandTarget {
public:
    // Maps ID_FILE_SAVE and ID_FILE_SAVE_AS; a subclass mapping them again overrides them.
    Document();
    ~Document() override = default;

    // Starts an empty document: clears path and modified flag, title = string AFX_IDS_UNTITLED (61440) or
    // "Untitled". True.
    virtual bool OnNewDocument();
    // Reads `path` through Serialize; false (with the standard prompt) when the file cannot be read.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes `path` through Serialize; false (with the standard prompt) when it cannot be written.
    virtual bool OnSaveDocument(const std::string& path);
    // Reads or writes the document's data; the default has none.
    virtual void Serialize(std::iostream& archive, bool storing);

    const std::string& GetTitle() const { return title; }
    // Sets the title; the frames showing the document retitle themselves ("title - application").
    void SetTitle(const std::string& t);
    const std::string& GetPathName() const { return pathName; }
    void SetPathName(const std::string& path);
    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool on = true) { modified = on; }

    // The standard Save (ID_FILE_SAVE: Save As when there is no path yet) and Save As (ID_FILE_SAVE_AS,
    // the file chooser of the prompter).
    bool DoFileSave();
    bool DoSave(const std::string& path, bool replace = true);

private:
    std::string title;
    std::string pathName;
    bool modified = false;
};

} // namespace ui
