#pragma once

#include <basalt/BasaltApi.h>

#include <string>
#include <vector>

// A path to a file or folder, with the folder listing the suite's programs walk.
class BASALT_API Pathname {
public:
    // The path as given ("/" separates names; a folder path may end with "/").
    explicit Pathname(std::string path);

    // The path as given.
    const std::string& path() const { return m_path; }
    // The entry's own name: the part after the last "/" (the whole path when there is none; "\" is an
    // ordinary character of a name here).
    std::string file() const;
    // True when the path names an existing entry that is not a folder.
    bool isFile() const;

    // The folder's entries: "." and "..", then every entry sorted by name without regard to case (names equal
    // but for case in byte order). Each entry's path is this path joined to its name. Empty when the path is
    // not a folder that can be read.
    std::vector<Pathname> dirContents() const;

private:
    std::string m_path;
};
