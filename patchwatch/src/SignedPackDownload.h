#pragma once

#include <string>

namespace patchwatch {

class UpdateServerConnection;
struct BodyLimit;

// Fetches the pack `packName` from `requestPath` into `updateDir`, together with its detached signature
// (request path + ".sig", 64 bytes raw or base64), and keeps the pack only when the signature is
// `publicKey`'s over this pack name and exactly these bytes. The pack is hashed as it is written and checked
// before it takes the pack's name, so no unchecked pack is ever there. Any other outcome returns false and
// leaves the update folder as it was; a refusal logs the pack's request path and the reason. A pack whose
// length `limit` (if any) does not allow is not read, and limit->refusal says why.
bool GetSignedPack(UpdateServerConnection& connection, const std::string& requestPath,
                   const std::string& updateDir, const std::string& packName, const std::string& publicKey,
                   BodyLimit* limit = nullptr);

} // namespace patchwatch
