/*
 * Formats printf-style text and hands it to a replaceable sink, or to stderr when none is set.
 * With NDEBUG and no sink it returns before any formatting.
 */
#include "ui/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ui {

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

} // namespace

void Trace(const char* format, ...) {
#ifdef NDEBUG
    if (!sink())
        return;
#endif
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures the text. It uses up the copied list, so `args` is still unread for
    // the second pass.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(std::size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), std::size_t(n));
    }
    va_end(args);
    if (sink())
        sink()(text);
    else
        std::fputs(text.c_str(), stderr);
}

std::function<void(const std::string&)> SetTraceSink(std::function<void(const std::string&)> s) {
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace ui
