#pragma once

#include <cstdint>

namespace patchwatch {

// Follows a download's body as it is written into its temporary file and decides, before the file
// replaces the local file, whether it is kept.
class DownloadCheck {
public:
    virtual ~DownloadCheck() = default;
    // The body is about to be written into the file open (for reading as well) as `fd`.
    virtual void Started(int fd) = 0;
    // The file now holds the first `size` bytes of the body, which stay as they are.
    virtual void Written(std::uint64_t size) = 0;
    // The body ended, `whole` when all of its `size` bytes are in the file, still open; true keeps a whole
    // body, false leaves the local file as it was. Called once after Started, however the body ended.
    virtual bool Finished(bool whole, std::uint64_t size) = 0;
};

} // namespace patchwatch
