#pragma once

#include <cstddef>
#include <string>

namespace patchwatch {

// Ed25519 (libsodium) sizes of the tool signing scheme.
inline constexpr std::size_t kPublicKeyBytes = 32;
inline constexpr std::size_t kSecretKeyBytes = 64;
inline constexpr std::size_t kSignatureBytes = 64;

// Decodes `text` holding exactly `size` bytes, raw or in base64 (blanks and line ends around it
// allowed). False when it is neither.
bool DecodeRawOrBase64(const std::string& text, std::size_t size, std::string& bytes);
// The base64 form (standard alphabet, padded) of `bytes`.
std::string EncodeBase64(const std::string& bytes);
// The longest text a key or signature file of `size` bytes may hold; anything longer is not one.
inline constexpr std::size_t MaxKeyText(std::size_t size) {
    return size * 2 + 64;
}
// Reads a key or signature file of `size` bytes, raw or base64; false when missing or malformed.
bool ReadKeyFile(const std::string& path, std::size_t size, std::string& bytes);
// True when `signature` is the publisher's Ed25519 signature of `message` under `publicKey`.
bool VerifySignature(const std::string& message, const std::string& signature, const std::string& publicKey);
// Makes a new key pair; false when the crypto library cannot start.
bool MakeKeyPair(std::string& publicKey, std::string& secretKey);
// Signs `message` with `secretKey`; false when the key is not a secret key.
bool SignMessage(const std::string& message, const std::string& secretKey, std::string& signature);

} // namespace patchwatch
