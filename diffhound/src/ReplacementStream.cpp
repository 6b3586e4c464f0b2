/*
 * Gives a replacement file the interface of a standard output stream. Text gathers in Buffer,
 * which drains into the file when full or flushed, and Commit drains the rest before it replaces
 * the target.
 */
#include "ReplacementStream.h"

#include "durable/ReplacementFile.h"

#include <streambuf>
#include <vector>

// Collects text in a fixed buffer and hands it to the replacement file when full or flushed.
class ReplacementStream::Buffer : public std::streambuf {
public:
    explicit Buffer(durable::ReplacementFile& target) : file(target), space(64 * 1024) {
        setp(space.data(), space.data() + space.size());
    }

protected:
    int_type overflow(int_type ch) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            // The drain has just emptied the buffer, so there is room for this character.
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const bool written = file.Write(pbase(), static_cast<size_t>(pptr() - pbase()));
        // The space is reused even after a failed write, whose text is dropped.
        setp(space.data(), space.data() + space.size());
        return written;
    }

    durable::ReplacementFile& file;
    std::vector<char> space;
};

ReplacementStream::ReplacementStream(const std::string& target)
    : std::ostream(nullptr), file(std::make_unique<durable::ReplacementFile>(target)) {
    if (!file->Open()) {
        setstate(std::ios::badbit);
        return;
    }
    buffer = std::make_unique<Buffer>(*file);
    // Setting the buffer also clears the bad state the stream has without one, so it happens only
    // after a successful open.
    rdbuf(buffer.get());
}

ReplacementStream::~ReplacementStream() {
    // The base stream outlives the members, so it must let go of the buffer first.
    rdbuf(nullptr);
}

bool ReplacementStream::Commit() {
    flush();
    return good() && file->Commit();
}
