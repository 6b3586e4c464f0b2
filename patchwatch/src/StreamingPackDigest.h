#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace patchwatch {

// The pack digest of a file computed while the file is written. The writer reports how far the file has
// grown; each piece it completes is hashed at once on a few helper threads, read back from the file while
// it is still in memory, so that once the last byte is written only the last piece and the top hash are
// left. Memory stays a small read buffer per helper and one piece hash per piece.
class StreamingPackDigest {
public:
    // Follows the file open for reading as `fd`, written from its start; `fd` must stay open until Finish.
    explicit StreamingPackDigest(int fd);
    // Stops the helpers, waiting for the piece each is hashing.
    ~StreamingPackDigest();
    StreamingPackDigest(const StreamingPackDigest&) = delete;
    StreamingPackDigest& operator=(const StreamingPackDigest&) = delete;

    // The file now holds at least its first `size` bytes, which stay as they are; their whole pieces are
    // handed to the helpers.
    void Grown(std::uint64_t size);
    // Hashes what is left of the first `size` bytes, all of them written, and computes their pack digest
    // listed as `packName`; false when a piece could not be read back.
    bool Finish(std::uint64_t size, const std::string& packName, std::string& digest);

private:
    void queuePieces(bool last);
    void hashQueued(std::unique_lock<std::mutex>& lock, std::vector<char>& buffer);
    void help();

    int fd;
    std::uint64_t length = 0; // bytes known to be written
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<unsigned char> hashes; // one per queued piece, filled in as they are hashed
    std::size_t queued = 0;            // pieces handed out for hashing
    std::size_t taken = 0;             // of which a thread started on
    std::size_t hashed = 0;            // of which are done
    bool failed = false;
    bool stopping = false;
    std::vector<std::thread> helpers;
};

} // namespace patchwatch
