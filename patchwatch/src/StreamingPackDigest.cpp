#include "StreamingPackDigest.h"

#include "Cores.h"
#include "PackSignature.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace patchwatch {
namespace {

// Enough to keep up with a download over loopback; more would only compete with it.
constexpr std::size_t kMaxHelpers = 4;

} // namespace

StreamingPackDigest::StreamingPackDigest(int file) : fd(file) {
    // libsodium picks its fastest hashing code here; the helpers may hash before anything else calls it.
    if (sodium_init() < 0) {
        failed = true;
    }
    // One helper a core that the process may use: the download itself mostly waits for the network and
    // the disk, and a helper that falls behind leaves its pieces to Finish, after the last byte.
    const std::size_t wanted = std::min(AllowedCores(), kMaxHelpers);
    for (std::size_t t = 0; t < wanted; ++t) {
        try {
            helpers.emplace_back(&StreamingPackDigest::help, this);
        } catch (const std::system_error&) {
            break; // Finish hashes whatever no helper took
        }
    }
}

StreamingPackDigest::~StreamingPackDigest() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

void StreamingPackDigest::Grown(std::uint64_t size) {
    std::lock_guard<std::mutex> lock(mutex);
    length = std::max(length, size);
    queuePieces(false);
}

bool StreamingPackDigest::Finish(std::uint64_t size, const std::string& packName, std::string& digest) {
    std::vector<char> buffer;
    std::unique_lock<std::mutex> lock(mutex);
    length = size;
    queuePieces(true);
    hashQueued(lock, buffer);
    wake.wait(lock, [this] { return hashed == taken && (failed || taken == queued); });
    return !failed && PackDigestOfPieces(packName, size, hashes, digest);
}

// Hands out the pieces of the first `length` bytes: only whole ones until the `last` call. Called locked.
void StreamingPackDigest::queuePieces(bool last) {
    const std::uint64_t pieces = (length + (last ? kPackPieceBytes - 1 : 0)) / kPackPieceBytes;
    if (pieces > queued) {
        queued = static_cast<std::size_t>(pieces);
        hashes.resize(queued * kPackPieceHashBytes);
        wake.notify_all();
    }
}

// Hashes pieces that no thread has started on until there are none; the lock is held between pieces only.
void StreamingPackDigest::hashQueued(std::unique_lock<std::mutex>& lock, std::vector<char>& buffer) {
    while (taken < queued && !failed && !stopping) {
        const std::size_t k = taken++;
        const std::uint64_t size = length;
        unsigned char hash[kPackPieceHashBytes];
        lock.unlock();
        const bool ok = HashPackPiece(fd, size, k, buffer, hash);
        lock.lock();
        if (ok) {
            std::memcpy(hashes.data() + k * kPackPieceHashBytes, hash, kPackPieceHashBytes);
        } else {
            failed = true;
        }
        ++hashed;
        wake.notify_all();
    }
}

// A helper thread: hashes pieces as they are handed out, until the digest is destroyed.
void StreamingPackDigest::help() {
    std::vector<char> buffer;
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        hashQueued(lock, buffer);
        wake.wait(lock, [this] { return stopping || (taken < queued && !failed); });
    }
}

} // namespace patchwatch
