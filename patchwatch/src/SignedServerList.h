#pragma once

#include <string>

namespace patchwatch {

class UpdateServerConnection;

// Fetches the version folder's update_server.ini from `requestPath` with its signature (request path +
// ".sig", 64 bytes raw or base64) and stores it in `updateDir` only when the signature is `publicKey`'s over
// these bytes served for product `version` in `versionFolder`, the list carries a whole-number Sequence in
// [Service_Info] that is not lower than the highest accepted before (kept in the update state) and an Expires
// time (UTC, "2027-06-30T00:00:00Z") still ahead. Then its sequence is kept as accepted and the result is
// true. Otherwise the local copy stays as it was and the result is false: a failed fetch logs "Failed to
// download server file %s", a refusal "Refused server file %s: <reason>.".
bool GetSignedServerList(UpdateServerConnection& connection, const std::string& requestPath,
                         const std::string& version, const std::string& versionFolder,
                         const std::string& updateDir, const std::string& publicKey);

} // namespace patchwatch
