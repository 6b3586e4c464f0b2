// Profile files: every section and key reads; after a write of one key (an existing key, a new key in an
// existing section, or a new section) every other key keeps its value and the written one reads back.
//
// Input: one byte choosing the write, one byte choosing the key or section, then the file's text.
#include "support/FuzzCheck.h"
#include "support/ScratchFolder.h"

#include <profile/Profile.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kValue = "written value";
const char* const kNewKey = "FuzzNewKey";
const char* const kNewSection = "FuzzNewSection";

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The names inside "[...]" at the start of a line: the sections a reader may be asked for.
std::vector<std::string> sectionNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        std::size_t open = line.find_first_not_of(" \t");
        std::size_t close = line.find(']');
        if (open != std::string::npos && line[open] == '[' && close != std::string::npos && close > open) {
            std::string name = line.substr(open + 1, close - open - 1);
            std::size_t first = name.find_first_not_of(" \t");
            std::size_t last = name.find_last_not_of(" \t");
            names.push_back(first == std::string::npos ? "" : name.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return names;
}

using Key = std::pair<std::string, std::string>; // section and key, lower case
using Values = std::map<Key, std::string>;

Values readAll(const profile::Profile& p, const std::vector<std::string>& sections) {
    Values values;
    for (const std::string& section : sections) {
        for (const std::string& key : p.GetKeys(section))
            values.emplace(Key{lower(section), lower(key)}, p.GetString(section, key, "", 1 << 20));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string path = fuzzsupport::ScratchFolder() + "profile.ini";
    fuzzsupport::WriteFile(path, text.data(), text.size());

    profile::Profile before(path);
    std::vector<std::string> sections = sectionNames(text);
    const Values old = readAll(before, sections);

    std::string section = kNewSection;
    std::string key = kNewKey;
    if (data[0] % 3 == 0 && !old.empty()) {
        auto chosen = std::next(old.begin(), data[1] % old.size());
        section = chosen->first.first;
        key = chosen->first.second;
    } else if (data[0] % 3 == 1 && !sections.empty()) {
        section = sections[data[1] % sections.size()];
    }
    FUZZ_CHECK(before.HasKey(section, key) == (old.count(Key{lower(section), lower(key)}) > 0),
               "a listed key is missing");
    before.GetInt(section, key, -1);
    before.SetString(section, key, kValue);
    FUZZ_CHECK(before.Save(), "cannot save the profile");

    profile::Profile after(path);
    sections.push_back(section);
    const Values now = readAll(after, sections);
    FUZZ_CHECK(after.GetString(section, key, "", 1 << 20) == kValue, "the written key does not read back");
    for (const auto& [name, value] : old) {
        if (name == Key{lower(section), lower(key)})
            continue;
        auto found = now.find(name);
        FUZZ_CHECK(found != now.end(), "a key was lost by a write");
        FUZZ_CHECK(found->second == value, "a key changed its value by a write");
    }
    return 0;
}
