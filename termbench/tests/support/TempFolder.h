#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        auto base = std::filesystem::temp_directory_path();
        std::string name =
            std::string("termbench-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (int i = 0;; ++i) {
            folder = base / (name + "-" + std::to_string(i));
            if (std::filesystem::create_directories(folder))
                break;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes `text` to the file `name` inside the folder (creating subfolders) and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        auto path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Path() const { return folder.string(); }

private:
    std::filesystem::path folder;
};
