/*
 * Wraps libsodium's Ed25519 signing and base64 coding behind calls that carry bytes in
 * std::string. Signing, verifying and key making start the library first, and the lengths of keys
 * and signatures passed in are checked, because libsodium works on bare pointers and assumes fixed
 * sizes. ReadKeyFile turns a file into raw bytes through DecodeRawOrBase64, the form
 * VerifySignature and SignMessage take.
 */
#include "Signature.h"

#include <fstream>
#include <sodium.h>

namespace patchwatch {
namespace {

bool startSodium() {
    // The static runs sodium_init once, even with several threads calling; it gives 1 when the
    // library was already started, so 0 and 1 both count as success.
    static const bool started = sodium_init() >= 0;
    return started;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

} // namespace

bool DecodeRawOrBase64(const std::string& text, std::size_t size, std::string& bytes) {
    // The raw form is tested first and kept untrimmed, since a signature's own bytes may equal a
    // blank or line end. For size 64, a 64-character text is therefore raw even if it would decode
    // as base64.
    if (text.size() == size) {
        bytes = text;
        return true;
    }
    std::string encoded = trimmed(text);
    std::string decoded(size + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given a non-null end pointer, libsodium reports success even if it stopped at a character it
    // cannot decode, so the end is compared as well.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(),
                          encoded.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != encoded.data() + encoded.size() || length != size) {
        return false;
    }
    bytes = decoded.substr(0, size);
    return true;
}

std::string EncodeBase64(const std::string& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing NUL: 64 bytes give 89, cut here to 88 characters.
    out.resize(out.size() - 1);
    return out;
}

bool ReadKeyFile(const std::string& path, std::size_t size, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // A key file is small; anything much longer than the base64 form is not one.
    std::string text(MaxKeyText(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Only a read that ran out of file sets eof: for size 64 the buffer is 192 bytes, so a
    // 300-byte file fills it and is refused.
    return in.eof() && DecodeRawOrBase64(text, size, bytes);
}

bool VerifySignature(const std::string& message, const std::string& signature, const std::string& publicKey) {
    if (!startSodium() || signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) {
        return false;
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

bool MakeKeyPair(std::string& publicKey, std::string& secretKey) {
    if (!startSodium()) {
        return false;
    }
    publicKey.assign(kPublicKeyBytes, '\0');
    secretKey.assign(kSecretKeyBytes, '\0');
    return crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                               reinterpret_cast<unsigned char*>(secretKey.data())) == 0;
}

bool SignMessage(const std::string& message, const std::string& secretKey, std::string& signature) {
    if (!startSodium() || secretKey.size() != kSecretKeyBytes) {
        return false;
    }
    signature.assign(kSignatureBytes, '\0');
    return crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                                reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                reinterpret_cast<const unsigned char*>(secretKey.data())) == 0;
}

} // namespace patchwatch
