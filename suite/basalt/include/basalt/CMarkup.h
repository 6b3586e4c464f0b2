#pragma once

#include <basalt/BasaltApi.h>

#include <memory>
#include <string>

// An XML cursor over one document with three positions: the parent element, the main (current)
// element and the child element below main. An empty element name matches any element. Texts are
// UTF-8; item texts keep every byte, carriage returns included (no end-of-line normalisation).
class BASALT_API CMarkup {
public:
    // Flag of AddChildElem / AddElem: store the text as a CDATA section.
    static constexpr int MNF_WITHCDATA = 1;

    // An empty document.
    CMarkup();
    // Loads `text` as SetDoc does.
    explicit CMarkup(const std::string& text);
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    // Replaces the document and resets the positions. False when the text is not well-formed (also for
    // text outside the root or a second root); a text that holds only the XML declaration (how writers
    // start) counts as well-formed.
    bool SetDoc(const std::string& text);
    // The document text: the declaration followed by "\r\n", then the elements without added blanks.
    std::string GetDoc() const;

    // Moves every position back to the document start.
    void ResetPos();
    // Moves main to the next sibling element named `name` after main (from the first sibling when there
    // is no main) and clears child. False, positions unchanged, when there is none.
    bool FindElem(const std::string& name = "");
    // Moves child to the next child of main named `name` after child. False when there is none or no main.
    bool FindChildElem(const std::string& name = "");
    // Steps in: main becomes parent, child becomes main. False when there is no main.
    bool IntoElem();
    // Steps out: parent becomes main, the former main becomes child. False at the top level.
    bool OutOfElem();

    // The main element's attribute; empty when absent or when there is no main.
    std::string GetAttrib(const std::string& name) const;
    // Sets the main element's attribute (integers in decimal). False when there is no main.
    bool SetAttrib(const std::string& name, const std::string& value);
    bool SetAttrib(const std::string& name, int value);
    // The text of the child element with references and CDATA resolved; empty when there is no child.
    std::string GetChildData() const;

    // Adds an element after main (last among the parent's children when there is no main); it becomes
    // main. Always succeeds on an element-holding parent.
    bool AddElem(const std::string& name, const std::string& text = "", int flags = 0);
    bool AddElem(const std::string& name, int value, int flags = 0);
    // Adds a child of main after child (last when there is no child); it becomes child. False when
    // there is no main.
    bool AddChildElem(const std::string& name, const std::string& text = "", int flags = 0);
    bool AddChildElem(const std::string& name, int value, int flags = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
