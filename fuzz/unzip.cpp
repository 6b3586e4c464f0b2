// The pack unpacker: an archive unpacked into a folder that holds links pointing outside it creates,
// changes or removes nothing outside that folder and creates no link.
//
// Input: a ZIP archive as it is, or (when it does not start with "PK") a list of entries that the target
// zips first, separated by NUL bytes: a flags byte (bit 0 deflated, bit 1 made on Unix, bits 2-4 the
// entry's mode from a table), the stored name up to the first "\n", then the content.
#include "support/FuzzCheck.h"
#include "support/ScratchFolder.h"

#include <UnzipPack.h>

#include <minizip/zip.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Entry modes: file, executable, link, folder, none.
constexpr unsigned kModes[] = {0100644, 0100755, 0120777, 040755, 0};

struct Layout {
    std::string root = fuzzsupport::ScratchFolder();
    std::string archive = root + "pack.zip";
    std::string destination = root + "install/";
    std::string outside = root + "outside/";
};

const Layout& layout() {
    static const Layout paths;
    return paths;
}

// The links planted in the destination, by path below it, with their targets.
const std::map<std::string, std::string>& plantedLinks() {
    static const std::map<std::string, std::string> links = {
        {"link", layout().outside},
        {"file-link", layout().outside + "victim.txt"},
        {"dangling", layout().outside + "missing/none.txt"},
        {"sub/up", "../../outside"},
    };
    return links;
}

// Everything below a folder, without following links: path, kind, size, content and link target.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> seen;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::string what;
        if (it->is_symlink(ec))
            what = "link:" + fs::read_symlink(p, ec).string();
        else if (it->is_directory(ec))
            what = "folder";
        else
            what = "file:" + fuzzsupport::ReadFile(p.string());
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0)
            what += ":" + std::to_string(st.st_mode) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec);
        seen[p.string().substr(folder.size())] = what; // folder ends in "/"
    }
    return seen;
}

void prepare() {
    const Layout& l = layout();
    std::error_code ec;
    fs::remove_all(l.destination, ec);
    fs::create_directories(l.destination + "sub");
    for (const auto& [path, target] : plantedLinks())
        fs::create_symlink(target, l.destination + path);
    if (!fs::exists(l.outside + "victim.txt")) {
        fs::create_directories(l.outside + "folder");
        fuzzsupport::WriteFile(l.outside + "victim.txt", "kept", 4);
        fuzzsupport::WriteFile(l.outside + "folder/inner.txt", "kept", 4);
    }
}

void addEntry(zipFile zip, const std::string& chunk) {
    if (chunk.empty())
        return;
    const unsigned flags = static_cast<unsigned char>(chunk[0]);
    const std::size_t newline = chunk.find('\n', 1);
    const std::string name = chunk.substr(1, newline == std::string::npos ? std::string::npos : newline - 1);
    const std::string content = newline == std::string::npos ? std::string() : chunk.substr(newline + 1);
    zip_fileinfo info{};
    info.external_fa = static_cast<uLong>(kModes[(flags >> 2) % 5]) << 16;
    const uLong madeBy = (flags & 2) ? (3u << 8) | 20 : 20;
    const int method = (flags & 1) ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, madeBy, 0, 0) != ZIP_OK)
        return;
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
}

void writeArchive(const std::string& input) {
    if (input.rfind("PK", 0) == 0) {
        fuzzsupport::WriteFile(layout().archive, input.data(), input.size());
        return;
    }
    zipFile zip = zipOpen64(layout().archive.c_str(), APPEND_STATUS_CREATE);
    FUZZ_CHECK(zip != nullptr, "cannot create the archive");
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        addEntry(zip, input.substr(start, end - start));
        start = end + 1;
    }
    zipClose(zip, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Layout& l = layout();
    prepare();
    writeArchive(std::string(reinterpret_cast<const char*>(data), size));
    const auto outsideBefore = snapshot(l.outside);

    patchwatch::UnzipPack(l.archive, l.destination);

    FUZZ_CHECK(snapshot(l.outside) == outsideBefore, "the unpacker changed a file outside its folder");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(l.root)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "pack.zip" || name == "install" || name == "outside",
                   "the unpacker created something beside its folder");
    }
    std::size_t links = 0;
    for (const auto& [path, what] : snapshot(l.destination)) {
        if (what.rfind("link:", 0) != 0)
            continue;
        ++links;
        auto planted = plantedLinks().find(path);
        FUZZ_CHECK(planted != plantedLinks().end(), "the unpacker created a link");
        FUZZ_CHECK(what.rfind("link:" + planted->second + ":", 0) == 0, "the unpacker changed a link");
    }
    FUZZ_CHECK(links == plantedLinks().size(), "the unpacker removed a link");
    return 0;
}
