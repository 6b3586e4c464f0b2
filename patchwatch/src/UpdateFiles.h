#pragma once

#include <string>

namespace patchwatch {

// Names of the files in the update folder and the profile limits they are read with. A limit is the
// Windows buffer size: the longest value plus its terminating zero.
inline constexpr const char* kLocalIni = "update_local.ini";
inline constexpr const char* kSpDirsIni = "sp_dirs.ini";
inline constexpr const char* kServerIni = "update_server.ini";
inline constexpr const char* kUninstallList = "uninstall_list.txt";
inline constexpr const char* kUpdateStateFile = "update_state.ini";
inline constexpr const char* kListSignatureSuffix = ".sig";
inline constexpr const char* kNoteFile = "update_note.txt";
inline constexpr const char* kToolFile = "tiny_tool.exe";
inline constexpr const char* kToolSignatureSuffix = ".sig";
inline constexpr const char* kPackSignatureSuffix = ".sig";
inline constexpr const char* kTrustedKeyFile = "conf/trusted_publisher.pub";
inline constexpr const char* kServerCaFile = "conf/update_ca.pem";
inline constexpr const char* kLogProperties = "conf/fix_log.property";
inline constexpr std::size_t kShortValue = 64;
inline constexpr std::size_t kLongValue = 128;

// "SpDir3", "Sp3": a key formed from an index.
inline std::string IndexedKey(const char* prefix, long long index) {
    return prefix + std::to_string(index);
}

// True for a name that stays inside the folder it is joined to: not empty, not ".", no ".." and no
// separator. Pack names from the server and pack folders from the local settings must be plain.
bool IsPlainName(const std::string& name);
// Why a pack name of update_server.ini is refused: empty for a plain file name that is none of the update
// folder's own files (the settings and state files, a signature or a temporary file).
std::string PackNameRefusal(const std::string& name);
// Why a StartExe value is refused: empty for a plain program name (no path, no arguments) of a file in
// `targetDir`.
std::string StartProgramRefusal(const std::string& targetDir, const std::string& name);
// Reads a whole number of 1 to 18 decimal digits and nothing else; false (value untouched) otherwise.
bool ParseWholeNumber(const std::string& text, long long& value);
// Reads a UTC time "YYYY-MM-DDTHH:MM:SSZ" as seconds since 1970; false when it is not one.
bool ParseUtcTime(const std::string& text, long long& seconds);

} // namespace patchwatch
