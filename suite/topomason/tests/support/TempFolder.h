#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("suite-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing separator.
    std::string path() const { return m_path.string(); }

    // Writes a file at a path relative to the folder, making the folders on the way; returns its full path.
    std::string write(const std::string& relative, const std::string& text) const {
        auto full = m_path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

    // Makes a folder at a path relative to the folder; returns its full path.
    std::string makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(m_path / relative);
        return (m_path / relative).string();
    }

    // The whole text of a file at a path relative to the folder (empty when it does not open).
    std::string read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::filesystem::path m_path;
};
