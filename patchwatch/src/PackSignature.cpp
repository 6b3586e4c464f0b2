/*
 * Hashes an archive in fixed-size pieces, combines the piece hashes with the name and size into
 * one digest, and signs or verifies that digest. PackDigest opens the file and has hashPieces
 * spread HashPackPiece over several threads, then passes the hashes to PackDigestOfPieces. Callers
 * that already hold the piece hashes can start at PackDigestOfPieces. Both digest functions
 * initialise libsodium themselves, whereas HashPackPiece leaves that to its caller.
 */
#include "PackSignature.h"

#include "Cores.h"
#include "Signature.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace patchwatch {
namespace {

// One thread's read buffer. A full piece of 1 MiB takes 16 reads, and 16 threads together hold 1
// MiB of buffers.
constexpr std::size_t kReadBytes = 64 * 1024;
constexpr std::size_t kMaxHashThreads = 16;

// A BLAKE2b personalisation: the text, zero-padded to 16 bytes.
struct Personal {
    explicit Personal(const char* text) {
        // The array is zeroed before the constructor body runs, so a shorter text is padded; one
        // longer than the field is cut.
        std::memcpy(bytes, text, std::min(std::strlen(text), sizeof bytes));
    }
    unsigned char bytes[crypto_generichash_blake2b_PERSONALBYTES] = {};
};

// A file descriptor that closes itself.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd;
};

// Reads exactly `size` bytes at `offset`; false on an error or when the file ends early.
bool readAt(int fd, char* buffer, std::size_t size, off_t offset) {
    // pread takes its own offset and leaves the descriptor's position alone, so several threads
    // can read through one fd.
    while (size > 0) {
        ssize_t n = ::pread(fd, buffer, size, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        buffer += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Hashes every piece, the pieces shared out among up to kMaxHashThreads threads.
bool hashPieces(int fd, std::uint64_t size, std::vector<unsigned char>& hashes) {
    // Rounds up: 1 MiB plus one byte gives 2 pieces, and an empty file gives none.
    std::size_t pieces = static_cast<std::size_t>((size + kPackPieceBytes - 1) / kPackPieceBytes);
    hashes.assign(pieces * kPackPieceHashBytes, 0);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        std::vector<char> buffer(kReadBytes);
        // The atomic increment hands each index to one thread only. A failure anywhere stops the
        // others before their next piece.
        for (std::size_t k; !failed && (k = next++) < pieces;) {
            // Each piece has its own 32-byte slot, piece 2 at byte 64, so the threads write
            // without a lock and the order of completion does not matter.
            if (!HashPackPiece(fd, size, k, buffer, hashes.data() + k * kPackPieceHashBytes)) {
                failed = true;
            }
        }
    };
    std::size_t wanted =
        std::min<std::size_t>({AllowedCores(), kMaxHashThreads, std::max<std::size_t>(pieces, 1)});
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread does a share of the work itself.
    for (std::size_t t = 1; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads only make it slower
        }
    }
    work();
    // The helpers use this function's locals by reference, so they must all be joined before it
    // returns. After that, failed is final too.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return !failed;
}

void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

std::string signedMessage(const std::string& digest) {
    return kPackSignatureContext + digest;
}

} // namespace

bool HashPackPiece(int fd, std::uint64_t size, std::size_t k, std::vector<char>& buffer,
                   unsigned char* hash) {
    // An empty buffer would make every read zero bytes long and the loop below would never
    // advance.
    if (buffer.empty()) {
        buffer.resize(kReadBytes);
    }
    static const Personal personal("pw-pack-piece");
    crypto_generichash_blake2b_state state;
    crypto_generichash_blake2b_init_salt_personal(&state, nullptr, 0, kPackPieceHashBytes, nullptr,
                                                  personal.bytes);
    std::uint64_t offset = std::uint64_t{k} * kPackPieceBytes;
    // The last piece may be short. With a size of 2.5 MiB, piece 2 runs from 2 MiB to 2.5 MiB and
    // takes 8 reads of 64 KiB.
    std::uint64_t end = std::min<std::uint64_t>(size, offset + kPackPieceBytes);
    while (offset < end) {
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, buffer.size()));
        if (!readAt(fd, buffer.data(), want, static_cast<off_t>(offset))) {
            return false;
        }
        crypto_generichash_blake2b_update(&state, reinterpret_cast<unsigned char*>(buffer.data()), want);
        offset += want;
    }
    return crypto_generichash_blake2b_final(&state, hash, kPackPieceHashBytes) == 0;
}

bool PackDigest(const std::string& path, const std::string& packName, std::string& digest) {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) {
        return false;
    }
    ReadOnlyFile file(path);
    struct stat st {};
    // The size is taken from the open descriptor, so it belongs to the same file that is then
    // hashed, even if the path is replaced meanwhile.
    if (file.fd < 0 || fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    std::vector<unsigned char> hashes;
    return hashPieces(file.fd, size, hashes) && PackDigestOfPieces(packName, size, hashes, digest);
}

bool PackDigestOfPieces(const std::string& packName, std::uint64_t size,
                        const std::vector<unsigned char>& hashes, std::string& digest) {
    const std::uint64_t pieces = (size + kPackPieceBytes - 1) / kPackPieceBytes;
    // The hashes must match the stated size exactly: 3 MiB needs 96 bytes, and size 0 needs an
    // empty vector.
    if (sodium_init() < 0 || hashes.size() != pieces * kPackPieceHashBytes) {
        return false;
    }
    std::string header;
    // Fixed-width lengths mark where the name ends and the size begins, so different inputs cannot
    // run together into the same header.
    appendLittleEndian(header, packName.size(), 4);
    header += packName;
    appendLittleEndian(header, size, 8);

    const Personal personal("pw-pack-digest");
    crypto_generichash_blake2b_state state;
    crypto_generichash_blake2b_init_salt_personal(&state, nullptr, 0, kPackDigestBytes, nullptr,
                                                  personal.bytes);
    crypto_generichash_blake2b_update(&state, reinterpret_cast<const unsigned char*>(header.data()),
                                      header.size());
    crypto_generichash_blake2b_update(&state, hashes.data(), hashes.size());
    digest.assign(kPackDigestBytes, '\0');
    return crypto_generichash_blake2b_final(&state, reinterpret_cast<unsigned char*>(digest.data()),
                                            kPackDigestBytes) == 0;
}

bool SignPackDigest(const std::string& digest, const std::string& secretKey, std::string& signature) {
    // Only a digest of full length is signed; the check runs first, so signature is not touched
    // otherwise.
    return digest.size() == kPackDigestBytes && SignMessage(signedMessage(digest), secretKey, signature);
}

bool VerifyPackDigest(const std::string& digest, const std::string& signature, const std::string& publicKey) {
    return digest.size() == kPackDigestBytes && VerifySignature(signedMessage(digest), signature, publicKey);
}

} // namespace patchwatch
