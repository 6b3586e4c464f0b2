/*
 * Treats the path as plain text and asks the file system only in isFile and dirContents. The
 * listing collects names, sorts them with lessNoCase and joins each to this path, so its results
 * can be listed in turn; a recursive walk must skip the first two entries or it will loop.
 */
#include "basalt/Pathname.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// NTFS orders names by their upper-case forms (so "_" sorts after the letters); ties in byte order.
bool lessNoCase(const std::string& a, const std::string& b) {
    auto upper = [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A')
                                      : static_cast<unsigned char>(c);
    };
    auto [pa, pb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                  [&](char x, char y) { return upper(x) == upper(y); });
    // Reached when one name is a prefix of the other, case aside: the shorter goes first, and with
    // equal lengths byte order puts A.txt before a.txt.
    if (pa == a.end() || pb == b.end())
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    return upper(*pa) < upper(*pb);
}

} // namespace

Pathname::Pathname(std::string path) : m_path(std::move(path)) {}

std::string Pathname::file() const {
    const size_t slash = m_path.rfind('/');
    // a/b gives b, while a/b/ gives an empty name.
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool Pathname::isFile() const {
    std::error_code ec;
    // Follows symbolic links, so a link to a file counts as a file and a dangling link does not.
    const fs::file_status status = fs::status(m_path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

std::vector<Pathname> Pathname::dirContents() const {
    std::error_code ec;
    fs::directory_iterator it(m_path, ec);
    if (ec)
        return {};
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    // Both a and a/ give a/x for the entry x.
    const std::string prefix = m_path.empty() || m_path.back() == '/' ? m_path : m_path + "/";
    std::vector<Pathname> entries{Pathname(prefix + "."), Pathname(prefix + "..")};
    for (const std::string& name : names)
        entries.emplace_back(prefix + name);
    return entries;
}
