#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace testsupport {

// Writes `content` to `path`, making its folders.
inline void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::filesystem::create_directories(p.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The whole content of `path`, or "<missing>" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether anything (a file, a folder, a dangling link) is at `path`.
inline bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Folder paths end with "/", as the suite's folder paths do; names inside are relative to the folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with "/".
    const std::string& Path() const { return path; }
    // The full path of `relative` inside the folder; nothing is made.
    std::string File(const std::string& relative) const { return path + relative; }
    // Makes a subfolder (and its parents) and returns its path with a trailing "/".
    std::string Folder(const std::string& relative) const {
        std::filesystem::create_directories(path + relative);
        return path + relative + (relative.empty() || relative.back() == '/' ? "" : "/");
    }
    // Writes `text` to `relative` (making its folders) and returns the file's full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        WriteFile(File(relative), text);
        return File(relative);
    }
    // The content of `relative`, or "<missing>" when it cannot be read.
    std::string Read(const std::string& relative) const { return ReadFile(File(relative)); }

private:
    std::string path;
};

} // namespace testsupport
