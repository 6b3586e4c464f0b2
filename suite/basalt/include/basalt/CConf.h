#pragma once

#include <basalt/BasaltApi.h>

#include <cstddef>
#include <memory>
#include <string>

namespace profile {
class Profile;
}

// Reads one profile (INI) file, loaded once at construction. A bare file name is looked up in the
// current folder; a missing or unreadable file reads as empty, so every key gives its default.
class BASALT_API CConf {
public:
    explicit CConf(const std::string& fileName);
    ~CConf();
    CConf(const CConf&) = delete;
    CConf& operator=(const CConf&) = delete;

    // The key's integer from its leading decimal digits; `def` when the key is missing or no number.
    int GetIntValue(const std::string& section, const std::string& key, int def) const;
    // The key's text cut to size - 1 characters (a 256-byte buffer by default); `def` when missing.
    std::string GetStringValue(const std::string& section, const std::string& key, std::size_t size = 256,
                               const std::string& def = "") const;

private:
    std::unique_ptr<profile::Profile> file;
};
