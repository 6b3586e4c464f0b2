/*
 * Reads the settings and the device book from one INI file. Current loads the file at the default
 * path on first use, unless Use has already supplied settings; both work on the single value
 * behind chosen. Devices are not cached: FindDevice opens the file again for each lookup.
 */
#include "shellpane/ShellpaneSettings.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "profile/Profile.h"

namespace shellpane {
namespace {

constexpr const char* kSection = "Shellpane";

std::optional<ShellpaneSettings>& chosen() {
    static std::optional<ShellpaneSettings> settings;
    return settings;
}

std::string home() {
    return QDir::homePath().toStdString();
}

} // namespace

ShellpaneSettings ShellpaneSettings::Load(const std::string& path) {
    profile::Profile profile(path);
    ShellpaneSettings settings;
    settings.file = path;
    settings.knownHostsFile = profile.GetString(kSection, "KnownHosts", home() + "/.ssh/known_hosts", 1024);
    // A relative path counts from the INI file's folder, not the working directory: "keys/hosts"
    // in /opt/a/shellpane.ini becomes /opt/a/keys/hosts.
    if (std::filesystem::path(settings.knownHostsFile).is_relative())
        settings.knownHostsFile =
            (std::filesystem::path(path).parent_path() / settings.knownHostsFile).string();
    // Zero or negative time-outs are raised to one second.
    settings.connectTimeoutSeconds = std::max(1, profile.GetInt(kSection, "ConnectTimeout", 10));
    settings.commandTimeoutSeconds = std::max(1, profile.GetInt(kSection, "CommandTimeout", 10));
    return settings;
}

std::string ShellpaneSettings::DefaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char* given = std::getenv("SHELLPANE_INI"); given && *given)
        return given;
    return home() + "/.config/shellpane/shellpane.ini";
}

std::optional<Target> ShellpaneSettings::FindDevice(const std::string& name) const {
    if (file.empty())
        return std::nullopt;
    profile::Profile profile(file);
    std::string section = name.empty() ? "DefaultDevice" : "Device " + name;
    // The Address key decides whether a device exists; a section holding only User and Password is
    // treated as unknown.
    if (!profile.HasKey(section, "Address"))
        return std::nullopt;
    return Target{profile.GetString(section, "Address"),
                  {profile.GetString(section, "User"), profile.GetString(section, "Password")}};
}

const ShellpaneSettings& ShellpaneSettings::Current() {
    if (!chosen())
        chosen() = Load(DefaultPath());
    return *chosen();
}

void ShellpaneSettings::Use(ShellpaneSettings settings) {
    chosen() = std::move(settings);
}

} // namespace shellpane
