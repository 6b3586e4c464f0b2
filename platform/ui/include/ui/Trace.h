#pragma once

#include <functional>
#include <string>

namespace ui {

// The diagnostic trace channel: lines for developers, never shown to users. On in debug builds (to
// stderr), off in release builds unless a sink is installed.
// Writes a printf-style line (the text as formatted, no line end added).
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Installs a sink that receives every trace text (tests capture them); null restores the default.
// Returns the previous sink.
std::function<void(const std::string&)> SetTraceSink(std::function<void(const std::string&)> sink);

} // namespace ui

// The trace of the window system's programs: TRACE("failed creating view .\n").
#define TRACE(...) ::ui::Trace(__VA_ARGS__)
