/*
 * Hands each lookup to an owned profile::Profile, whose GetString takes the default before the
 * size limit, the reverse of the order here.
 */
#include "basalt/CConf.h"

#include <profile/Profile.h>

CConf::CConf(const std::string& fileName) : file(std::make_unique<profile::Profile>(fileName)) {}

// Defined here, where profile::Profile is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CConf::~CConf() = default;

int CConf::GetIntValue(const std::string& section, const std::string& key, int def) const {
    return file->GetInt(section, key, def);
}

std::string CConf::GetStringValue(const std::string& section, const std::string& key, std::size_t size,
                                  const std::string& def) const {
    return file->GetString(section, key, def, size);
}
