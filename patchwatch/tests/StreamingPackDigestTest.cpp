// The pack digest computed while a file is written equals the one computed from the finished file.
#include "support/RandomBytes.h"
#include "testsupport/TempFolder.h"

#include "PackSignature.h"
#include "StreamingPackDigest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using namespace testsupport;
using namespace patchwatch;

namespace {

// Writes `bytes` to `path` in writes of `chunk` bytes, each reported to the digest as it lands; the
// streamed digest listed as `name`, or "" when Finish failed.
std::string streamedDigest(const std::string& path, const std::string& bytes, std::size_t chunk,
                           const std::string& name) {
    // Opened for reading too: the digest receives only the descriptor and lengths, so it has to
    // read the written bytes back through it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    std::string digest;
    {
        // The inner scope destroys the digest before the descriptor it uses is closed.
        StreamingPackDigest streaming(fd);
        // For empty input the loop does not run, so Finish must give the digest without a single
        // Grown call.
        for (std::size_t offset = 0; offset < bytes.size(); offset += chunk) {
            const std::size_t n = std::min(chunk, bytes.size() - offset);
            EXPECT_EQ(::write(fd, bytes.data() + offset, n), static_cast<ssize_t>(n));
            // Reports the total length written so far, not the size of this write.
            streaming.Grown(offset + n);
        }
        if (!streaming.Finish(bytes.size(), name, digest)) {
            // An empty string can never equal a real digest, so a failed Finish shows up in the
            // comparison.
            digest.clear();
        }
    }
    ::close(fd);
    return digest;
}

TEST(StreamingPackDigestTest, EqualsTheDigestOfTheFinishedFile) {
    TempFolder temp;
    const std::size_t piece = kPackPieceBytes;
    // The sizes lie on and around a piece boundary, where a last piece is missing, full or only
    // one byte long.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, piece - 1, piece, piece + 1, 5 * piece + 7}) {
        const std::string bytes = RandomBytes(size);
        // The digest must not depend on how the writes are cut; with writes of 3 * piece, one
        // Grown call can complete several pieces at once.
        for (std::size_t chunk :
             {std::size_t{4093}, std::size_t{256 * 1024}, piece, std::size_t{3 * piece}}) {
            const std::string path = temp.Path() + "sp5.zip";
            const std::string streamed = streamedDigest(path, bytes, chunk, "sp5.zip");
            std::string whole;
            ASSERT_TRUE(PackDigest(path, "sp5.zip", whole)) << size;
            EXPECT_EQ(streamed, whole) << size << " bytes in writes of " << chunk;
        }
    }
}

TEST(StreamingPackDigestTest, FileShorterThanItsLengthFails) {
    TempFolder temp;
    const std::string path = temp.Path() + "sp6.zip";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string bytes = RandomBytes(kPackPieceBytes + 10);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    std::string digest;
    {
        StreamingPackDigest streaming(fd);
        streaming.Grown(bytes.size());
        // The file holds one piece and 10 bytes, but Finish is told two pieces and 1 byte. The
        // bytes that are missing must make it fail, not yield a digest of the shorter file.
        EXPECT_FALSE(streaming.Finish(2 * kPackPieceBytes + 1, "sp6.zip", digest));
    }
    ::close(fd);
}

} // namespace
