#pragma once

#include <functional>
#include <string>
#include <vector>

namespace durable {
class ReplacementFile;
}

namespace profile {

// A profile (INI) file held in memory with the Windows rules: sections and keys match without regard
// to case, malformed lines are kept and ignored, and a save keeps every other line, comment, order and
// line end as it was. Loading a missing or unreadable file gives an empty profile.
class Profile {
public:
    // Reads `path`; a missing file leaves the profile empty (a later Save creates it).
    explicit Profile(std::string path);
    // A profile of `text` as if read from `path`, so that text can be checked before it is stored there.
    static Profile FromText(std::string path, const std::string& text);

    // The key's value with surrounding blanks and one pair of enclosing quotes removed, cut to
    // size - 1 characters (size counts the terminating zero, as the Windows call does); `def` when
    // the section or key is missing.
    std::string GetString(const std::string& section, const std::string& key, const std::string& def = "",
                          std::size_t size = 256) const;
    // The key's integer from its leading decimal digits (optional sign); `def` when the key is missing or
    // empty, 0 when its text does not start with a number (as the Windows call reads it).
    int GetInt(const std::string& section, const std::string& key, int def) const;
    // True when the section holds the key.
    bool HasKey(const std::string& section, const std::string& key) const;
    // The names of the section's keys in file order.
    std::vector<std::string> GetKeys(const std::string& section) const;

    // Sets a value in memory, adding section and key at need.
    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, int value);
    // Writes the whole file durably (its temporary file beside it, forced to disk, renamed over it, the
    // folder forced to disk), so a crash or a power cut never leaves half a file. False when it cannot be
    // written.
    bool Save() const;
    // Reads the file afresh, applies `change` and saves it, holding the file's writers' lock throughout, so
    // writers of other keys in other threads or programs lose nothing. False when it cannot be written.
    static bool Modify(const std::string& path, const std::function<void(Profile&)>& change);

    const std::string& Path() const { return path; }

private:
    struct Line {
        std::string text;   // the line as read, without its end
        std::string ending; // "\r\n", "\n" or "" for a last line without an end
    };
    Profile() = default;
    void parse(const std::string& data);
    int findSection(const std::string& section) const;
    int findKey(int sectionLine, const std::string& key) const;
    std::string newLineEnding() const;
    bool writeTo(durable::ReplacementFile& file) const;

    std::string path;
    std::vector<Line> lines;
};

// One-call forms that read the file afresh each time, as the Windows profile calls do.
std::string GetProfileString(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& def = "", std::size_t size = 256);
int GetProfileInt(const std::string& file, const std::string& section, const std::string& key, int def);
// Reads, sets and saves one value (a Modify); false when the file cannot be written.
bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);
bool WriteProfileInt(const std::string& file, const std::string& section, const std::string& key, int value);

} // namespace profile
