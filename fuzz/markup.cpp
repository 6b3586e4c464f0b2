// The XML cursor: a document it accepts is accepted again from its own text, and from the first write on
// its text and walk are stable; walking any accepted document never fails.
#include "support/FuzzCheck.h"

#include <basalt/CMarkup.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kMaxDepth = 200;

// Visits the children of main, below it, depth first; main is the same element afterwards.
void visitChildren(CMarkup& xml, int depth, std::string& trace) {
    while (xml.FindChildElem()) {
        trace += "<" + xml.GetChildData() + ">";
        if (depth >= kMaxDepth)
            continue;
        FUZZ_CHECK(xml.IntoElem(), "cannot step into a found child");
        trace += "[" + xml.GetAttrib("Name") + "|" + xml.GetAttrib("Type") + "]";
        visitChildren(xml, depth + 1, trace);
        FUZZ_CHECK(xml.OutOfElem(), "cannot step out of an element stepped into");
    }
}

// Every element's attributes and child texts, in document order.
std::string walk(CMarkup& xml) {
    std::string trace;
    xml.ResetPos();
    FUZZ_CHECK(!xml.OutOfElem(), "stepped out of the top level");
    while (xml.FindElem()) {
        trace += "{" + xml.GetAttrib("Name") + "}";
        visitChildren(xml, 0, trace);
    }
    return trace;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CMarkup first;
    if (!first.SetDoc(text))
        return 0;
    walk(first);

    // The first write may drop what reads as nothing or as white space beside elements (an empty text, a
    // "&#0;", a "&#13;" between two elements); from then on text and walk are stable.
    CMarkup second;
    FUZZ_CHECK(second.SetDoc(first.GetDoc()), "the cursor refuses the text it wrote");
    const std::string trace = walk(second);
    const std::string written = second.GetDoc();
    CMarkup third;
    FUZZ_CHECK(third.SetDoc(written), "the cursor refuses the text it wrote");
    FUZZ_CHECK(third.GetDoc() == written, "the written text does not survive a second read");
    FUZZ_CHECK(walk(third) == trace, "the written text walks differently");
    return 0;
}
