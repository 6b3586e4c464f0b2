/*
 * Implements the cursor on a pugixml tree, with three node handles (parent, main, child) marking
 * where searches, reads and insertions happen. SetDoc parses and rewinds them, the Find, Into and
 * OutOf calls move them, the Add calls insert next to them, and GetDoc prints the tree. A null
 * main or child means no position: a search then starts at the first sibling and an insertion goes
 * last. The handles point into the document, so they must be reset whenever it is reloaded.
 */
#include "basalt/CMarkup.h"

#include <pugixml.hpp>

namespace {

// Keep every byte of texts: no end-of-line normalisation, whitespace-only texts kept where they are
// an element's only content. Parsed as a fragment so that text outside the root stays visible to the
// well-formedness check.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration |
                                   pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// Lets pugixml print straight into a caller's string, which must outlive the writer. One print may
// arrive in several pieces, so each is appended.
struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& target) : out(target) {}
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

bool matches(const pugi::xml_node& node, const std::string& name) {
    // The type test comes first so that an empty name does not match text, comments or the
    // declaration.
    return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

// Tests from itself before moving on, so callers that continue after a position pass its next
// sibling. A null from gives a null node.
pugi::xml_node nextElement(pugi::xml_node from, const std::string& name) {
    for (; from; from = from.next_sibling())
        if (matches(from, name))
            return from;
    return {};
}

// True when the text holds nothing but XML white space (space, tab, CR, LF).
bool blank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

// True when the top level holds one root element with nothing but blanks, processing instructions and
// comments around it, and the declaration (if any) comes first. A declaration alone, how writers
// start, also counts.
bool wellFormedTopLevel(const pugi::xml_document& doc) {
    int elements = 0;
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_declaration:
            if (node != doc.first_child())
                return false;
            break;
        case pugi::node_pcdata:
            // Only the four XML blanks pass, so a vertical tab or form feed outside the root is
            // refused just as words are.
            if (!blank(node.value()))
                return false;
            break;
        case pugi::node_cdata:
            return false;
        default:
            break;
        }
    }
    // Two roots give elements == 2 and fail; an empty text has neither a root nor a declaration
    // and fails too.
    return elements == 1 || (elements == 0 && doc.first_child().type() == pugi::node_declaration);
}

// With the flag, even an empty text gets a CDATA node; without it, an empty text adds no node at
// all. The text is stored as it is, and escaping happens when the tree is printed.
void setText(pugi::xml_node element, const std::string& text, int flags) {
    if (flags & CMarkup::MNF_WITHCDATA)
        element.append_child(pugi::node_cdata).set_value(text.c_str());
    else if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

} // namespace

// The parent handle is the document node itself at the top level, never null, which is how
// OutOfElem knows that it cannot go further up.
struct CMarkup::Impl {
    pugi::xml_document doc;
    pugi::xml_node parent;
    pugi::xml_node main;
    pugi::xml_node child;
    // About the size of the document's text, so GetDoc allocates it once.
    std::size_t sizeHint = 0;

    void addedElement(const std::string& name, const std::string& text) {
        // The 17 is 5 characters for the brackets and slash of both tags plus 12 for the CDATA
        // frame, so Count with the text 42 adds 2 * 5 + 2 + 17 = 29. Attributes and escapes are
        // not counted, as this is only a hint.
        sizeHint += 2 * name.size() + text.size() + 17; // tags, brackets and a CDATA frame
    }

    Impl() { reset(); }
    void reset() {
        parent = doc;
        main = pugi::xml_node();
        child = pugi::xml_node();
    }
};

CMarkup::CMarkup() : impl(std::make_unique<Impl>()) {}

CMarkup::CMarkup(const std::string& text) : CMarkup() {
    SetDoc(text);
}

CMarkup::~CMarkup() = default;

bool CMarkup::SetDoc(const std::string& text) {
    pugi::xml_parse_result result =
        impl->doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    // Loading frees the old tree, so the old handles would dangle. They are reset even when
    // parsing fails, and the former document is not brought back.
    impl->reset();
    impl->sizeHint = text.size();
    return result && wellFormedTopLevel(impl->doc);
}

std::string CMarkup::GetDoc() const {
    std::string out;
    // The extra sixteenth is slack for what the hint leaves out: a hint of 1600 reserves 1700. A
    // longer text still works and only costs a reallocation.
    out.reserve(impl->sizeHint + impl->sizeHint / 16);
    StringWriter writer(out);
    for (pugi::xml_node node = impl->doc.first_child(); node; node = node.next_sibling()) {
        // Raw format adds no indentation or line breaks, which would otherwise end up between the
        // elements; the one break after the declaration is therefore added by hand.
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        if (node.type() == pugi::node_declaration)
            out += "\r\n";
    }
    return out;
}

void CMarkup::ResetPos() {
    impl->reset();
}

bool CMarkup::FindElem(const std::string& name) {
    // Starting one past main lets repeated calls with the same name walk through all matching
    // siblings.
    pugi::xml_node from = impl->main ? impl->main.next_sibling() : impl->parent.first_child();
    pugi::xml_node found = nextElement(from, name);
    if (!found)
        return false;
    impl->main = found;
    impl->child = pugi::xml_node();
    return true;
}

bool CMarkup::FindChildElem(const std::string& name) {
    if (!impl->main)
        return false;
    pugi::xml_node from = impl->child ? impl->child.next_sibling() : impl->main.first_child();
    pugi::xml_node found = nextElement(from, name);
    if (!found)
        return false;
    impl->child = found;
    return true;
}

bool CMarkup::IntoElem() {
    if (!impl->main)
        return false;
    impl->parent = impl->main;
    // With no child selected, main becomes null here. That is a valid state: FindElem then starts
    // at the first element inside the new parent, and AddElem appends there.
    impl->main = impl->child;
    impl->child = pugi::xml_node();
    return true;
}

bool CMarkup::OutOfElem() {
    if (impl->parent == impl->doc)
        return false;
    // The order matters, as each line saves a handle that the next one overwrites. If main was
    // null, child becomes null and the next FindChildElem starts from the first child.
    impl->child = impl->main;
    impl->main = impl->parent;
    impl->parent = impl->parent.parent();
    return true;
}

std::string CMarkup::GetAttrib(const std::string& name) const {
    return impl->main ? impl->main.attribute(name.c_str()).value() : "";
}

bool CMarkup::SetAttrib(const std::string& name, const std::string& value) {
    if (!impl->main)
        return false;
    // Looking the attribute up first makes a second call replace the value; appending each time
    // would repeat the name, which XML forbids.
    pugi::xml_attribute attribute = impl->main.attribute(name.c_str());
    if (!attribute)
        attribute = impl->main.append_attribute(name.c_str());
    return attribute.set_value(value.c_str());
}

bool CMarkup::SetAttrib(const std::string& name, int value) {
    return SetAttrib(name, std::to_string(value));
}

std::string CMarkup::GetChildData() const {
    std::string text;
    if (!impl->child)
        return text;
    // One value can be spread over several nodes, for example when a text holding ]]> was written
    // as two CDATA sections, so the pieces are joined in order. Text inside nested elements is
    // left out.
    for (pugi::xml_node node = impl->child.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
    return text;
}

bool CMarkup::AddElem(const std::string& name, const std::string& text, int flags) {
    pugi::xml_node element = impl->main ? impl->parent.insert_child_after(pugi::node_element, impl->main)
                                        : impl->parent.append_child(pugi::node_element);
    if (!element)
        return false;
    element.set_name(name.c_str());
    setText(element, text, flags);
    impl->addedElement(name, text);
    // Moving main to the new element makes successive calls produce siblings in call order.
    impl->main = element;
    impl->child = pugi::xml_node();
    return true;
}

bool CMarkup::AddElem(const std::string& name, int value, int flags) {
    return AddElem(name, std::to_string(value), flags);
}

bool CMarkup::AddChildElem(const std::string& name, const std::string& text, int flags) {
    if (!impl->main)
        return false;
    pugi::xml_node element = impl->child ? impl->main.insert_child_after(pugi::node_element, impl->child)
                                         : impl->main.append_child(pugi::node_element);
    if (!element)
        return false;
    element.set_name(name.c_str());
    setText(element, text, flags);
    impl->addedElement(name, text);
    impl->child = element;
    return true;
}

bool CMarkup::AddChildElem(const std::string& name, int value, int flags) {
    return AddChildElem(name, std::to_string(value), flags);
}
