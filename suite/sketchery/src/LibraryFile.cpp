#include "LibraryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "XmlFields.h"
#include "sketchery/CSymbol.h"

namespace sketchery {
namespace {

constexpr const char* kRootName = "SymbolLibrary";

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Streams the document into a file and remembers whether any write failed.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(FILE* file) : m_file(file) {}
    void write(const void* data, size_t size) override {
        if (!m_failed && std::fwrite(data, 1, size, m_file) != size) {
            m_failed = true;
        }
    }
    bool Failed() const { return m_failed; }

private:
    FILE* m_file;
    bool m_failed = false;
};

void BuildDocument(pugi::xml_document& document, int version, const SymbolList& symbols) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child(kRootName);
    WriteInt(root, "version", version);
    for (const auto& symbol : symbols) {
        pugi::xml_node node = root.append_child("Symbol");
        symbol->DoSave(node);
    }
}

// Writes the document to a new file at path and forces it to disk; false with the cause in error and no
// file left behind.
bool WriteDurably(const pugi::xml_document& document, const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    FileWriter writer(file);
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    const bool written = !writer.Failed() && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + Quoted(path) + ": " + std::strerror(written ? errno : savedErrno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Keeps the current file as backup: a second name for the same file, or a copy where links are refused.
bool KeepBackup(const std::string& path, const std::string& backup, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return true;
    }
    std::filesystem::remove(backup, ec);
    std::filesystem::create_hard_link(path, backup, ec);
    if (ec) {
        std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        error = "cannot keep the backup " + Quoted(backup) + ": " + ec.message();
        return false;
    }
    return true;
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
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path.c_str(), LibraryParseOptions());
    if (!result) {
        error = "The symbol library " + Quoted(path) + " is damaged: " + result.description() + " at byte " +
                std::to_string(result.offset) + ".";
        return false;
    }
    const pugi::xml_node root = document.document_element();
    int fileVersion = 0;
    if (std::strcmp(root.name(), kRootName) != 0 || !ReadInt(root, "version", fileVersion) ||
        fileVersion < 1) {
        error = "The file " + Quoted(path) + " is not a symbol library.";
        return false;
    }
    if (fileVersion > version) {
        error = "The symbol library " + Quoted(path) + " has format version " + std::to_string(fileVersion) +
                ", written by a newer program; this program reads version " + std::to_string(version) +
                " and older.";
        return false;
    }
    symbols.clear();
    std::set<unsigned> identifiers;
    int index = 0;
    for (const pugi::xml_node& node : root.children("Symbol")) {
        ++index;
        auto symbol = std::make_unique<CSymbol>();
        std::string reason;
        if (!symbol->Load(node, reason)) {
            error = "The symbol library " + Quoted(path) + " is damaged: in symbol " + std::to_string(index) +
                    ", " + reason + ".";
            return false;
        }
        if (!identifiers.insert(symbol->GetObjectID()).second) {
            error = "The symbol library " + Quoted(path) + " is damaged: the identifier " +
                    std::to_string(symbol->GetObjectID()) + " is used twice.";
            return false;
        }
        symbols.push_back(std::move(symbol));
    }
    return true;
}

bool WriteLibrary(const std::string& path, int version, const SymbolList& symbols, std::string& error) {
    pugi::xml_document document;
    BuildDocument(document, version, symbols);
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    if (!WriteDurably(document, temporary, error)) {
        return false;
    }
    if (!KeepBackup(path, path + ".bak", error)) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + Quoted(path) + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(std::filesystem::path(path).parent_path());
    return true;
}

} // namespace sketchery
