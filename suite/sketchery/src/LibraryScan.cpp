#include "LibraryScan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Threads.h"
#include "XmlFields.h"
#include "sketchery/CSymbol.h"

namespace sketchery {
namespace {

// Less than this is read or scanned as one piece: sharing it out would cost more than it saves.
constexpr size_t kMinShareBytes = 256 * 1024;
// The writer gives an object at most a dozen attributes.
constexpr int kMaxAttributes = 16;

// A character table over all 256 byte values.
using CharTable = std::array<bool, 256>;

constexpr CharTable MakeTable(std::string_view excluded, bool excludeSpace) {
    CharTable table{};
    for (int c = 1; c < 256; ++c) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        table[c] = excluded.find(static_cast<char>(c)) == std::string_view::npos && !(excludeSpace && space);
    }
    return table;
}

// Characters that stand for themselves in an attribute value.
constexpr CharTable kValueChars = MakeTable("\"&<", false);
// Characters of an element's text content as the writer gives it (base64): no white space, which the
// document reader would drop, and no markup.
constexpr CharTable kTextChars = MakeTable("&<", true);

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char* SkipSpace(char* p) {
    while (IsSpace(*p)) {
        ++p;
    }
    return p;
}

// Whether p starts with literal; stops at the first difference, so it never reads past a NUL.
bool StartsWith(const char* p, std::string_view literal) {
    for (size_t i = 0; i < literal.size(); ++i) {
        if (p[i] != literal[i]) {
            return false;
        }
    }
    return true;
}

// Moves p past literal when it starts with it.
bool Take(char*& p, std::string_view literal) {
    if (!StartsWith(p, literal)) {
        return false;
    }
    p += literal.size();
    return true;
}

// The character of the entity at p (at its '&') and the entity's length; 0 for an entity that the writer
// does not write.
size_t Entity(const char* p, char& c) {
    static constexpr struct {
        std::string_view text;
        char c;
    } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& named : kNamed) {
        if (StartsWith(p, named.text)) {
            c = named.c;
            return named.text.size();
        }
    }
    // "&#n;" with n from 1 to 127: the writer's control characters.
    if (p[1] != '#') {
        return 0;
    }
    int code = 0;
    size_t i = 2;
    for (; i < 5 && p[i] >= '0' && p[i] <= '9'; ++i) {
        code = code * 10 + (p[i] - '0');
    }
    if (i == 2 || p[i] != ';' || code < 1 || code > 127) {
        return 0;
    }
    c = static_cast<char>(code);
    return i + 1;
}

// Reads an attribute value from p, just after its opening quote, to its closing quote: entities are
// decoded in place and a NUL ends the value; p is left after the quote. False at a '<', a NUL or an entity
// that the writer does not write.
bool ReadValue(char*& p) {
    char* in = p;
    while (kValueChars[static_cast<unsigned char>(*in)]) {
        ++in;
    }
    char* out = in;
    while (*in == '&') {
        char c = 0;
        const size_t length = Entity(in, c);
        if (length == 0) {
            return false;
        }
        *out++ = c;
        in += length;
        while (kValueChars[static_cast<unsigned char>(*in)]) {
            *out++ = *in++;
        }
    }
    if (*in != '"') {
        return false;
    }
    *out = '\0';
    p = in + 1;
    return true;
}

// A start tag's attributes as the objects read them.
struct Tag {
    ElementFields::Attribute attributes[kMaxAttributes];
    ElementFields fields{attributes, 0, ""};
    bool empty = false; // "/>": no content and no end tag
};

// Reads the attributes of the start tag whose name p has just passed, up to the tag's end, each written
// ' name="value"'; names and values are ended with NULs where they stand.
bool ReadTag(char*& p, Tag& tag) {
    tag.fields.count = 0;
    tag.fields.text = "";
    for (;;) {
        if (*p == '>') {
            ++p;
            tag.empty = false;
            return true;
        }
        if (*p++ != ' ') {
            return false;
        }
        if (*p == '/') {
            tag.empty = p[1] == '>';
            p += 2;
            return tag.empty;
        }
        char* name = p;
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) {
            ++p;
        }
        if (p == name || p[0] != '=' || p[1] != '"' || tag.fields.count == kMaxAttributes) {
            return false;
        }
        *p = '\0';
        p += 2;
        char* value = p;
        if (!ReadValue(p)) {
            return false;
        }
        tag.attributes[tag.fields.count++] = {name, value};
    }
}

// Reads a symbol's objects from p, just after its start tag, to its end tag into objects.
bool ScanObjects(char*& p, Tag& tag, std::vector<std::unique_ptr<CDrawObject>>& objects) {
    for (;;) {
        p = SkipSpace(p);
        if (Take(p, "</Symbol>")) {
            return true;
        }
        if (!Take(p, "<Object") || !ReadTag(p, tag)) {
            return false;
        }
        if (!tag.empty) {
            char* text = p;
            while (kTextChars[static_cast<unsigned char>(*p)]) {
                ++p;
            }
            if (!StartsWith(p, "</Object>")) {
                return false;
            }
            *p = '\0';
            p += std::strlen("</Object>");
            tag.fields.text = text;
        }
        std::unique_ptr<CDrawObject> object = ReadObject(tag.fields);
        if (!object) {
            return false;
        }
        objects.push_back(std::move(object));
    }
}

// Reads the symbols from p to the NUL at end that closes this share of the root's content.
bool ScanSymbols(char* p, const char* end, SymbolList& symbols) {
    Tag tag;
    std::vector<std::unique_ptr<CDrawObject>> objects;
    std::string unused;
    for (;;) {
        p = SkipSpace(p);
        if (*p == '\0') {
            return p == end;
        }
        if (!Take(p, "<Symbol") || !ReadTag(p, tag)) {
            return false;
        }
        auto symbol = std::make_unique<CSymbol>();
        if (!symbol->LoadFields(tag.fields, unused)) {
            return false;
        }
        objects.clear();
        if (!tag.empty && !ScanObjects(p, tag, objects)) {
            return false;
        }
        CDrawList& list = symbol->GetDrawList();
        list.reserve(objects.size());
        std::move(objects.begin(), objects.end(), std::back_inserter(list));
        symbols.push_back(std::move(symbol));
    }
}

// Cuts the root's content [begin, end) into up to shares pieces, each starting at a symbol's line; the
// line end before each cut becomes the NUL that closes the piece before it. Gives the pieces' starts.
std::vector<char*> CutIntoShares(char* begin, char* end, size_t shares) {
    constexpr std::string_view kSymbolLine = "\n\t<Symbol";
    std::vector<char*> starts{begin};
    for (size_t k = 1; k < shares; ++k) {
        char* target = begin + (end - begin) * k / shares;
        if (target <= starts.back()) {
            continue;
        }
        auto* cut = static_cast<char*>(memmem(target, end - target, kSymbolLine.data(), kSymbolLine.size()));
        if (!cut) {
            break;
        }
        *cut = '\0';
        starts.push_back(cut + 1);
    }
    return starts;
}

// Reads exactly size bytes at offset.
bool ReadAt(int fd, char* buffer, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, buffer, size, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        buffer += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, size_t threads, std::unique_ptr<char[]>& text, size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (read) {
        size = static_cast<size_t>(status.st_size);
        text = std::make_unique_for_overwrite<char[]>(size + 1);
        text[size] = '\0';
        const size_t shares = std::clamp<size_t>(size / kMinShareBytes, 1, threads);
        std::vector<char> done(shares);
        RunShares(shares, [&](size_t k) {
            const size_t begin = size * k / shares, end = size * (k + 1) / shares;
            done[k] = ReadAt(fd, text.get() + begin, end - begin, static_cast<off_t>(begin));
        });
        read = std::find(done.begin(), done.end(), 0) == done.end();
    }
    ::close(fd);
    return read;
}

bool ScanLibrary(char* text, size_t size, int version, size_t threads, SymbolList& symbols) {
    constexpr std::string_view kRootEnd = "</SymbolLibrary>";
    char* const end = text + size;
    char* p = text;
    Tag root;
    int fileVersion = 0;
    if (!Take(p, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) {
        return false;
    }
    p = SkipSpace(p);
    if (!Take(p, "<SymbolLibrary") || !ReadTag(p, root) || !ReadInt(root.fields, "version", fileVersion) ||
        fileVersion < 1 || fileVersion > version) {
        return false;
    }
    symbols.clear();
    if (root.empty) {
        return SkipSpace(p) == end;
    }
    // The content ends where the root's end tag starts, with nothing but white space after it.
    char* contentEnd = end;
    while (contentEnd > p && IsSpace(contentEnd[-1])) {
        --contentEnd;
    }
    if (static_cast<size_t>(contentEnd - p) < kRootEnd.size() ||
        !StartsWith(contentEnd - kRootEnd.size(), kRootEnd)) {
        return false;
    }
    contentEnd -= kRootEnd.size();
    *contentEnd = '\0';
    // A few pieces a thread, taken by whichever thread is free: a thread that the machine holds up
    // leaves its pieces to the others.
    constexpr size_t kPiecesPerThread = 4;
    const std::vector<char*> starts =
        CutIntoShares(p, contentEnd,
                      std::clamp<size_t>(static_cast<size_t>(contentEnd - p) / kMinShareBytes, 1,
                                         threads * kPiecesPerThread));
    std::vector<SymbolList> shares(starts.size());
    std::vector<char> read(starts.size());
    std::atomic<size_t> next = 0;
    RunShares(std::min(threads, starts.size()), [&](size_t) {
        for (size_t k = next++; k < starts.size(); k = next++) {
            const char* shareEnd = k + 1 < starts.size() ? starts[k + 1] - 1 : contentEnd;
            read[k] = ScanSymbols(starts[k], shareEnd, shares[k]);
        }
    });
    if (std::find(read.begin(), read.end(), 0) != read.end()) {
        return false;
    }
    for (SymbolList& share : shares) {
        std::move(share.begin(), share.end(), std::back_inserter(symbols));
    }
    return true;
}

} // namespace sketchery
