/*
 * Judges names, whole numbers and UTC times given as text. The refusal functions return the reason
 * as a phrase, with an empty string meaning accepted; the parsers return false on bad input and
 * then leave their output untouched. Both refusal functions build on IsPlainName, which rejects
 * names that could lead out of the folder they are appended to.
 */
#include "UpdateFiles.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <strings.h>
#include <sys/stat.h>

namespace patchwatch {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The length test must come first, or the pointer would start before the text.
    return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

bool isOwnFile(const std::string& name) {
    for (const char* own : {kLocalIni, kSpDirsIni, kServerIni, kUninstallList, kUpdateStateFile}) {
        if (strcasecmp(name.c_str(), own) == 0) {
            return true;
        }
    }
    // Signatures and the temporary files of durable replacements ("<target>.tmp~").
    return endsWith(name, ".sig") || endsWith(name, ".tmp~");
}

bool hasBlankOrControl(const std::string& name) {
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || std::isspace(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsPlainName(const std::string& name) {
    // Two dots are refused anywhere, so a..b fails too.
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of("/\\") == std::string::npos;
}

std::string PackNameRefusal(const std::string& name) {
    if (!IsPlainName(name) || hasBlankOrControl(name)) {
        return "its name is not a plain file name";
    }
    return isOwnFile(name) ? "it names one of the update folder's own files" : "";
}

std::string StartProgramRefusal(const std::string& targetDir, const std::string& name) {
    if (!IsPlainName(name) || hasBlankOrControl(name) || name.front() == '-') {
        return "it is not a plain program name";
    }
    struct stat st {};
    // lstat does not follow a link, so a symbolic link to a program is refused as well.
    if (lstat((targetDir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return "it is not a program in the target folder " + targetDir;
    }
    return "";
}

bool ParseWholeNumber(const std::string& text, long long& value) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so the sum cannot overflow.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    value = number;
    return true;
}

bool ParseUtcTime(const std::string& text, long long& seconds) {
    std::tm tm{};
    int consumed = 0;
    // Without the closing Z sscanf still counts 6 fields, but %n is not reached and consumed stays
    // 0.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
        consumed != 20) {
        return false;
    }
    // %2d also takes a sign or a leading blank, so +6 would pass as a month; hence the test of
    // each digit position.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    // Kept because timegm rewrites tm: 2027-02-30 turns into 2 March, and the changed month gives
    // it away.
    const int month = tm.tm_mon, day = tm.tm_mday;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    const std::time_t time = timegm(&tm);
    // timegm normalises a day or month out of range; such a text is no time.
    if (time == static_cast<std::time_t>(-1) || tm.tm_mon != month - 1 || tm.tm_mday != day ||
        tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59) {
        return false;
    }
    seconds = static_cast<long long>(time);
    return true;
}

} // namespace patchwatch
