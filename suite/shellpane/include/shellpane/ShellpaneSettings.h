#pragma once

#include <optional>
#include <string>

#include "shellpane/SessionArgs.h"

namespace shellpane {

// What session windows take from the user's Shellpane settings file rather than from their host: where
// host keys are kept, the time-outs, and the device book that sessions opened with only a device name
// reach. The file is a profile file:
//   [Shellpane]    KnownHosts=<file> (default ~/.ssh/known_hosts; a relative path is taken from the
//                  folder of the settings file), ConnectTimeout=<s> (10),
//                  CommandTimeout=<s> (10)
//   [Device <name>] Address=<host[:port]>, User=, Password=     a named device
//   [DefaultDevice] the same keys                               the device of a session without a name
// It holds passwords: keep it readable by its owner only.
struct ShellpaneSettings {
    std::string knownHostsFile;
    int connectTimeoutSeconds = 10;
    int commandTimeoutSeconds = 10;
    // The file the settings came from (where the device book is read); empty for none.
    std::string file;

    // Reads `path`; a missing file or key gives the defaults.
    static ShellpaneSettings Load(const std::string& path);
    // $SHELLPANE_INI when set, else ~/.config/shellpane/shellpane.ini.
    static std::string DefaultPath();

    // The device the book names `name` ("" for the default device); empty when it names none.
    std::optional<Target> FindDevice(const std::string& name) const;

    // The settings new sessions use: those given to Use, else the default file, read on first use.
    static const ShellpaneSettings& Current();
    // Makes `settings` the ones new sessions use (a host or a test chooses its own).
    static void Use(ShellpaneSettings settings);
};

} // namespace shellpane
