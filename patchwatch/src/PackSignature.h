#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace patchwatch {

// The signing scheme of service pack archives. A pack signature binds the pack's file name (the name the
// update server lists it under, such as "sp3.zip") and every byte of the archive:
//
//   piece hash k = BLAKE2b-256, personal "pw-pack-piece", of bytes [k * kPackPieceBytes, (k + 1) * ...)
//   pack digest  = BLAKE2b-512, personal "pw-pack-digest", of
//                  name length (4 bytes, little-endian) | name | archive length (8 bytes, little-endian)
//                  | piece hash 0 | piece hash 1 | ...
//   signature    = Ed25519 (detached, 64 bytes) of kPackSignatureContext | pack digest
//
// The pieces are hashed on several threads through small buffers, so a large pack is verified at about
// the speed of the disk in constant memory; a download hashes them while it writes them
// (StreamingPackDigest). The context keeps pack signatures apart from tool signatures, which sign a
// tool's bytes as they are.
inline constexpr std::size_t kPackPieceBytes = std::size_t{1} << 20;
inline constexpr std::size_t kPackPieceHashBytes = 32;
inline constexpr std::size_t kPackDigestBytes = 64;
inline constexpr const char* kPackSignatureContext = "service pack signature 1\n";

// Computes the pack digest of the archive at `path` listed as `packName`; false when it is not a
// readable plain file.
bool PackDigest(const std::string& path, const std::string& packName, std::string& digest);
// Writes the piece hash of piece `k` of the first `size` bytes of the open file `fd` to `hash`
// (kPackPieceHashBytes), reading through `buffer`; false when the piece cannot be read whole.
bool HashPackPiece(int fd, std::uint64_t size, std::size_t k, std::vector<char>& buffer, unsigned char* hash);
// Computes the pack digest of an archive of `size` bytes listed as `packName` from its piece hashes.
bool PackDigestOfPieces(const std::string& packName, std::uint64_t size,
                        const std::vector<unsigned char>& hashes, std::string& digest);
// Signs a pack digest with `secretKey`; false when the key is not a secret key.
bool SignPackDigest(const std::string& digest, const std::string& secretKey, std::string& signature);
// True when `signature` is the signature of the pack digest under `publicKey`.
bool VerifyPackDigest(const std::string& digest, const std::string& signature, const std::string& publicKey);

} // namespace patchwatch
