#include "LibraryFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <durable/FileSync.h>
#include <durable/ReplacementFile.h>
#include <pugixml.hpp>

#include "LibraryScan.h"
#include "Threads.h"
#include "XmlFields.h"
#include "XmlWriter.h"
#include "sketchery/CSymbol.h"

namespace sketchery {
namespace {

constexpr const char* kRootName = "SymbolLibrary";

// Threads that read a library: one a core that the process may use, up to a limit past which the work
// is too small to share.
size_t LoadThreads() {
    constexpr size_t kMaxLoadThreads = 16;
    return std::min(AllowedCores(), kMaxLoadThreads);
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Writes the library into the replacement file's temporary file; false with the cause in error.
bool WriteSymbols(durable::ReplacementFile& file, int version, const SymbolList& symbols,
                  std::string& error) {
    const int fd = ::dup(file.Descriptor());
    FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!stream) {
        error = "cannot write " + Quoted(durable::TemporaryPath(file.Target())) + ": " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    XmlWriter out(stream);
    out.StartElement(kRootName);
    out.Int("version", version);
    for (const auto& symbol : symbols) {
        symbol->DoSave(out);
    }
    out.EndElement();
    const bool written = out.Finish();
    const int savedErrno = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) {
        error = "cannot write " + Quoted(durable::TemporaryPath(file.Target())) + ": " +
                std::strerror(written ? errno : savedErrno);
        return false;
    }
    return true;
}

// Reads batches of nodes into symbols until none are left, taking the next batch from next; a damaged
// symbol stays null, with the cause in reasons.
void LoadBatches(const std::vector<pugi::xml_node>& nodes, std::atomic<size_t>& next, SymbolList& symbols,
                 std::vector<std::string>& reasons) {
    constexpr size_t kBatch = 64;
    for (size_t begin = next.fetch_add(kBatch); begin < nodes.size(); begin = next.fetch_add(kBatch)) {
        for (size_t i = begin; i < std::min(begin + kBatch, nodes.size()); ++i) {
            auto symbol = std::make_unique<CSymbol>();
            if (symbol->Load(nodes[i], reasons[i])) {
                symbols[i] = std::move(symbol);
            }
        }
    }
}

// Reads the symbols of a parsed document on a few threads: symbols are independent (the document is only
// read). Batches go to whichever thread is free, so a slow thread holds up little.
void LoadSymbols(const std::vector<pugi::xml_node>& nodes, SymbolList& symbols,
                 std::vector<std::string>& reasons) {
    constexpr size_t kSymbolsPerThread = 256;
    symbols.clear();
    symbols.resize(nodes.size());
    std::atomic<size_t> next = 0;
    RunShares(std::clamp<size_t>(LoadThreads(), 1, nodes.size() / kSymbolsPerThread + 1),
              [&](size_t) { LoadBatches(nodes, next, symbols, reasons); });
}

// An identifier that two symbols share, 0 for none (symbols never have 0).
unsigned RepeatedIdentifier(const SymbolList& symbols) {
    std::vector<unsigned> ids;
    ids.reserve(symbols.size());
    for (const auto& symbol : symbols) {
        ids.push_back(symbol->GetObjectID());
    }
    std::sort(ids.begin(), ids.end());
    const auto twice = std::adjacent_find(ids.begin(), ids.end());
    return twice != ids.end() ? *twice : 0;
}

} // namespace

unsigned LibraryParseOptions() {
    return (pugi::parse_default | pugi::parse_declaration) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);
}

bool ReadLibrary(const std::string& path, int version, SymbolList& symbols, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "The symbol library " + Quoted(path) + " does not exist.";
        return false;
    }
    // A file as this program writes it is read straight from its text; anything else, and every file
    // that is refused, goes through the document, which gives the reason.
    {
        std::unique_ptr<char[]> text;
        size_t size = 0;
        if (ReadWholeFile(path, LoadThreads(), text, size) &&
            ScanLibrary(text.get(), size, version, LoadThreads(), symbols) && !RepeatedIdentifier(symbols)) {
            return true;
        }
    }
    return ReadLibraryDocument(path, version, symbols, error);
}

bool ReadLibraryDocument(const std::string& path, int version, SymbolList& symbols, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path.c_str(), LibraryParseOptions());
    if (!result) {
        error = "The symbol library " + Quoted(path) + " is damaged: " + result.description() + " at byte " +
                std::to_string(result.offset) + ".";
        return false;
    }
    const pugi::xml_node root = document.document_element();
    int fileVersion = 0;
    const pugi::xml_attribute versionText = root.attribute("version");
    if (std::strcmp(root.name(), kRootName) != 0 || !versionText ||
        !ParseInt(versionText.value(), fileVersion) || fileVersion < 1) {
        error = "The file " + Quoted(path) + " is not a symbol library.";
        return false;
    }
    if (fileVersion > version) {
        error = "The symbol library " + Quoted(path) + " has format version " + std::to_string(fileVersion) +
                ", written by a newer program; this program reads version " + std::to_string(version) +
                " and older.";
        return false;
    }
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (NameIs(node.name(), "Symbol")) {
            nodes.push_back(node);
        }
    }
    std::vector<std::string> reasons(nodes.size());
    LoadSymbols(nodes, symbols, reasons);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!symbols[i]) {
            error = "The symbol library " + Quoted(path) + " is damaged: in symbol " + std::to_string(i + 1) +
                    ", " + reasons[i] + ".";
            return false;
        }
    }
    if (const unsigned twice = RepeatedIdentifier(symbols)) {
        error = "The symbol library " + Quoted(path) + " is damaged: the identifier " +
                std::to_string(twice) + " is used twice.";
        return false;
    }
    return true;
}

bool WriteLibrary(const std::string& path, int version, const SymbolList& symbols, std::string& error) {
    durable::ReplacementFile file(path);
    if (!file.Open()) {
        error = file.Error();
        return false;
    }
    if (!WriteSymbols(file, version, symbols, error)) {
        return false;
    }
    if (!file.Commit(path + ".bak")) {
        error = file.Error();
        return false;
    }
    return true;
}

} // namespace sketchery
