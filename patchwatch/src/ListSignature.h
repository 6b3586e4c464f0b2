#pragma once

#include <cstddef>
#include <string>

namespace patchwatch {

// The signing scheme of a version folder's update_server.ini. The signature binds the list's bytes to the
// product version and the version folder it is served for (an SP_DIRS entry of sp_dirs.ini, such as
// 7.1=/packs/v71), so that one version's list never passes as another's, even when an unsigned sp_dirs.ini
// points a version at another version's folder:
//
//   signature = Ed25519 (detached, 64 bytes) of kListSignatureContext
//               | version length (4 bytes, little-endian) | version
//               | folder length (4 bytes, little-endian) | folder | list bytes
//
// The context keeps list signatures apart from pack and tool signatures.
inline constexpr const char* kListSignatureContext = "update list signature 1\n";
// The longest update_server.ini a check accepts.
inline constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;

// Signs `list` served for product `version` in `versionFolder`; false when the key is not a secret key.
bool SignServerList(const std::string& list, const std::string& version, const std::string& versionFolder,
                    const std::string& secretKey, std::string& signature);
// True when `signature` is `publicKey`'s over `list` served for product `version` in `versionFolder`.
bool VerifyServerList(const std::string& list, const std::string& version, const std::string& versionFolder,
                      const std::string& signature, const std::string& publicKey);

} // namespace patchwatch
