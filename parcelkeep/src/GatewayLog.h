#pragma once

#include <cstddef>
#include <string>

namespace parcelkeep {

// A failure text formatted into a 255-byte buffer, so cut at 254 characters.
std::string failureText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The start of the text of a document that does not load.
inline constexpr const char* kLoadFailure = "Failed to load xml: ";

// The log line for a document that does not load: the document may carry a session identifier or the
// caller's data, so only its size is logged.
std::string loadFailureLogLine(std::size_t documentSize);

// Logs `text` once as the whole message: log4cpp category "gateway", priority info.
void logGateway(const std::string& text);

// Reads a decimal integer from the text's leading digits (blanks and a sign allowed before them);
// 0 when the text starts with no number. Values beyond int are clamped.
int leadingInt(const std::string& text);

} // namespace parcelkeep
