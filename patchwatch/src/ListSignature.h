#pragma once

#include <cstddef>
#include <string>

namespace patchwatch {

// The signing scheme of a version folder's update_server.ini. The signature binds the list's bytes and the
// version folder it is served for (the SP_DIRS value, such as "/packs/v71"), so that one version's list
// never passes as another's:
//
//   signature = Ed25519 (detached, 64 bytes) of kListSignatureContext
//               | folder length (4 bytes, little-endian) | folder | list bytes
//
// The context keeps list signatures apart from pack and tool signatures.
inline constexpr const char* kListSignatureContext = "update list signature 1\n";
// The longest update_server.ini a check accepts.
inline constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;

// Signs `list` served for `versionFolder`; false when the key is not a secret key.
bool SignServerList(const std::string& list, const std::string& versionFolder, const std::string& secretKey,
                    std::string& signature);
// True when `signature` is `publicKey`'s over `list` served for `versionFolder`.
bool VerifyServerList(const std::string& list, const std::string& versionFolder, const std::string& signature,
                      const std::string& publicKey);

} // namespace patchwatch
