/*
 * Finds termbench.ini and turns it into checked devices and logins. SearchPaths lists the
 * candidates, Locate picks one, and Load reads it through a Reader that keeps the first fault and
 * skips all later reads. Load can therefore ask for every key in a row and check for a fault once
 * at the end.
 */
#include "TestConfig.h"

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>

#include "profile/Profile.h"

namespace {

constexpr const char* kFileName = "termbench.ini";

// An IPv4 address, optionally followed by ":port".
bool isIPv4(const std::string& text) {
    std::size_t colon = text.find(':');
    std::string port = colon == std::string::npos ? "1" : text.substr(colon + 1);
    bool portOk = !port.empty() && port.size() <= 5 &&
                  port.find_first_not_of("0123456789") == std::string::npos && std::stoi(port) >= 1 &&
                  std::stoi(port) <= 65535;
    in_addr address{};
    return portOk && inet_pton(AF_INET, text.substr(0, colon).c_str(), &address) == 1;
}

// An empty folder stays empty, so the joined path is relative to the current folder instead of
// starting at the root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Reads the keys of one file and remembers the first fault.
class Reader {
public:
    explicit Reader(const std::string& pathArg) : path(pathArg), file(pathArg) {}

    std::string device(const char* key) {
        std::string value = text("Devices", key);
        if (ok() && !isIPv4(value))
            fail(std::string(key) + " in [Devices] is not an IPv4 address (with an optional \":port\")");
        return value;
    }

    // The user name must not be empty. The password key must be present, but its value may be
    // empty.
    shellpane::Login login(const char* section) {
        std::string user = text(section, "User");
        if (ok() && user.empty())
            fail(std::string("User in [") + section + "] is empty");
        std::string password = text(section, "Password");
        return {user, password};
    }

    bool ok() const { return fault.empty(); }
    std::string error() const { return path + ": " + fault + "."; }

private:
    // After a fault this returns empty text without touching the file, so callers test ok() before
    // judging a value.
    std::string text(const char* section, const char* key) {
        if (!ok())
            return {};
        if (!file.HasKey(section, key)) {
            fail(std::string(key) + " in [" + section + "] is missing");
            return {};
        }
        return file.GetString(section, key);
    }
    // Later faults are ignored, so the message names the first key that failed in reading order.
    void fail(std::string why) {
        if (ok())
            fault = std::move(why);
    }

    std::string path;
    profile::Profile file;
    std::string fault;
};

} // namespace

bool TestConfig::Load(const std::string& path, std::string& error) {
    if (!std::ifstream(path)) {
        error = path + ": the test configuration cannot be read.";
        return false;
    }
    Reader reader(path);
    // Values gather in a local copy, so a failed load leaves the caller's object as it was.
    TestConfig read;
    read.directDevice = reader.device("Direct");
    read.proxiedDevice = reader.device("Proxied");
    read.proxyAppliance = reader.device("ProxyAppliance");
    read.hop1 = reader.device("Hop1");
    read.hop2 = reader.device("Hop2");
    read.accountingDevice = reader.device("Accounting");
    read.deviceLogin = reader.login("DeviceLogin");
    read.applianceLogin = reader.login("ApplianceLogin");
    if (!reader.ok()) {
        error = reader.error();
        return false;
    }
    *this = std::move(read);
    return true;
}

std::vector<std::string> TestConfig::SearchPaths(const std::string& programFolder,
                                                 const std::string& userConfigFolder) {
    return {withSlash(programFolder) + kFileName, withSlash(userConfigFolder) + "termbench/" + kFileName,
            withSlash(programFolder) + "../share/termbench/" + kFileName};
}

std::string TestConfig::Locate(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::error_code ec;
        // The error_code form does not throw on a path that cannot be examined. A file that exists
        // but cannot be opened is passed over for the next candidate.
        if (std::filesystem::is_regular_file(path, ec) && std::ifstream(path))
            return path;
    }
    return {};
}
