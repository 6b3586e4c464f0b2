#pragma once

#include <string>

namespace patchwatch {

// What became of a tool handed to RunSignedTool.
enum class ToolRun {
    Ran,     // verified, started and waited for
    Refused, // no key, no signature, a wrong one, or not a plain file
    Failed,  // verified but could not be started
};

// Reads `tool` through one open descriptor, checks the Ed25519 signature in `signatureFile` against
// `publicKey` on exactly the bytes read, and runs those same bytes (from a private in-memory copy, so
// nothing can swap the file between check and start) with no arguments, the standard streams on
// /dev/null and the current folder; waits for it to end.
ToolRun RunSignedTool(const std::string& tool, const std::string& signatureFile,
                      const std::string& publicKey);

} // namespace patchwatch
