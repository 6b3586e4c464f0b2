/*
 * Formats and logs gateway messages and reads integers leniently from document and settings text.
 */
#include "GatewayLog.h"

#include <log4cpp/Category.hh>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace parcelkeep {

std::string failureText(const char* format, ...) {
    char buffer[255];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A text that is too long is cut, not refused; only a formatting error gives an empty string.
    return written < 0 ? std::string() : std::string(buffer);
}

std::string loadFailureLogLine(std::size_t documentSize) {
    return failureText("%s[document of %zu bytes not logged]", kLoadFailure, documentSize);
}

void logGateway(const std::string& text) {
    log4cpp::Category::getInstance("gateway").info(text);
}

int leadingInt(const std::string& text) {
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    // With a 64-bit long, "3000000000" becomes 2147483647; "12abc" gives 12 and "abc" gives 0.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace parcelkeep
