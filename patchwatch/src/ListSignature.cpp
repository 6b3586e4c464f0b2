/*
 * Builds one byte string from the list, its version and its folder, then signs or verifies it with
 * the functions of Signature.h. Signing and verifying share signedMessage, so both sides always
 * cover the same bytes.
 */
#include "ListSignature.h"

#include "Signature.h"

#include <cstdint>

namespace patchwatch {
namespace {

// The text's length (4 bytes, little-endian) and the text.
std::string counted(const std::string& text) {
    std::string out;
    const auto length = static_cast<std::uint32_t>(text.size());
    // The lowest byte goes first whatever the machine's byte order: length 258 becomes 02 01 00
    // 00.
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((length >> (8 * i)) & 0xff);
    }
    return out + text;
}

std::string signedMessage(const std::string& list, const std::string& version,
                          const std::string& versionFolder) {
    // The length prefixes keep "1" with "23" distinct from "12" with "3". The list comes last and
    // needs no length.
    return kListSignatureContext + counted(version) + counted(versionFolder) + list;
}

} // namespace

bool SignServerList(const std::string& list, const std::string& version, const std::string& versionFolder,
                    const std::string& secretKey, std::string& signature) {
    return SignMessage(signedMessage(list, version, versionFolder), secretKey, signature);
}

bool VerifyServerList(const std::string& list, const std::string& version, const std::string& versionFolder,
                      const std::string& signature, const std::string& publicKey) {
    return VerifySignature(signedMessage(list, version, versionFolder), signature, publicKey);
}

} // namespace patchwatch
