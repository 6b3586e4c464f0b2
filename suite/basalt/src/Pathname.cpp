#include "basalt/Pathname.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool lessNoCase(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    auto [pa, pb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                  [&](char x, char y) { return lower(x) == lower(y); });
    if (pa == a.end() || pb == b.end())
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    return lower(*pa) < lower(*pb);
}

} // namespace

Pathname::Pathname(std::string path) : m_path(std::move(path)) {}

std::string Pathname::file() const {
    const size_t slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool Pathname::isFile() const {
    std::error_code ec;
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
    const std::string prefix = m_path.empty() || m_path.back() == '/' ? m_path : m_path + "/";
    std::vector<Pathname> entries{Pathname(prefix + "."), Pathname(prefix + "..")};
    for (const std::string& name : names)
        entries.emplace_back(prefix + name);
    return entries;
}
