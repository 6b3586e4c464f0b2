#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace durable {
class ReplacementFile;
}

// An output stream whose text replaces a file only at Commit, through durable::ReplacementFile: a crash,
// a kill or a failed write leaves the file as it was. The stream is bad when the file cannot be opened.
class ReplacementStream : public std::ostream {
public:
    explicit ReplacementStream(const std::string& target);
    // Leaves the file as it was unless Commit ran.
    ~ReplacementStream() override;

    // Makes the text written the file's content; false when a write or a step of the replacement failed.
    bool Commit();

private:
    class Buffer;
    std::unique_ptr<durable::ReplacementFile> file;
    std::unique_ptr<Buffer> buffer;
};
