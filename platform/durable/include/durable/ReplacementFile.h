#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace durable {

class BackgroundFlush;

// When a replacement is forced to disk: at its Commit, or later by the caller's SyncFileSystem (for a batch
// of many files that nothing trusts before that one sync).
enum class Sync { AtCommit, Later };

// Mode for Open: keep the permissions of the file being replaced (0644 for a new file).
constexpr unsigned kKeepMode = ~0u;

// Replaces one file so that a crash or a power cut leaves it wholly old or wholly new. The new content goes
// into TemporaryPath(target) beside it, which is flushed and forced to disk, renamed over the target, and
// then the folder is forced to disk. The temporary file is locked from Open to Commit or Discard, so writers
// of one target take turns and what a writer reads after its Open stays current until its Commit. A
// temporary file that a killed writer left is taken over, and so removed, by the next writer of the target.
class ReplacementFile {
public:
    // Prepares to replace `target`; nothing is touched before Open.
    explicit ReplacementFile(std::string target);
    // Discards an uncommitted temporary file.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the empty temporary file (or takes over a leftover one), waiting while another writer of the
    // target holds it; `mode` is what the target gets on Commit. False with Error when it cannot be created.
    bool Open(unsigned mode = kKeepMode, Sync sync = Sync::AtCommit);
    // Appends bytes; false with Error on a write error (Commit then fails too).
    bool Write(const void* data, std::size_t size);
    // The open temporary file, for writers with their own buffering (-1 when not open).
    int Descriptor() const { return fd; }
    // Makes the written content the target. With a `backup` path, the previous target (when there is one)
    // first becomes the backup, replacing it atomically, so once a backup exists there always is one.
    // False with Error when a step failed: the target is then as it was and the temporary file is gone,
    // except when only the last step, forcing the folder to disk, failed (the new content is in place).
    bool Commit(const std::string& backup = {});
    // Removes the temporary file and gives up the lock; the target stays as it was.
    void Discard();

    // The file to be replaced.
    const std::string& Target() const { return target; }
    // Why the last step failed, naming the file ("" when none failed).
    const std::string& Error() const { return error; }

private:
    bool fail(const std::string& what, const std::string& path, int code);
    bool keepBackup(const std::string& backup);
    bool finish(bool ok);
    void startWriteback();
    bool stopFlush();

    std::string target;
    std::string temporary;
    std::string error;
    int fd = -1;
    std::size_t written = 0;    // bytes written by Write
    std::size_t handedOver = 0; // of which writing to disk was started
    unsigned mode = kKeepMode;
    Sync sync = Sync::AtCommit;
    bool failed = false;
    std::unique_ptr<BackgroundFlush> flush; // drains written data to disk while writing goes on
};

} // namespace durable
