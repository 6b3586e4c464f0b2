#include "ListSignature.h"

#include "Signature.h"

#include <cstdint>

namespace patchwatch {
namespace {

std::string signedMessage(const std::string& list, const std::string& versionFolder) {
    std::string message = kListSignatureContext;
    const auto length = static_cast<std::uint32_t>(versionFolder.size());
    for (int i = 0; i < 4; ++i) {
        message += static_cast<char>((length >> (8 * i)) & 0xff);
    }
    return message + versionFolder + list;
}

} // namespace

bool SignServerList(const std::string& list, const std::string& versionFolder, const std::string& secretKey,
                    std::string& signature) {
    return SignMessage(signedMessage(list, versionFolder), secretKey, signature);
}

bool VerifyServerList(const std::string& list, const std::string& versionFolder, const std::string& signature,
                      const std::string& publicKey) {
    return VerifySignature(signedMessage(list, versionFolder), signature, publicKey);
}

} // namespace patchwatch
