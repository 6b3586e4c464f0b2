#pragma once

#include <string>

namespace patchwatch {

// The client's own record in the update folder, kUpdateStateFile, which no server file names or changes:
//
//   [LIST]     Sequence = the highest Sequence of a signed update_server.ini accepted so far
//   [WAITING]  Pack0, Pack1, ... = archive names of the unpacked packs, numbered like SpDir0, SpDir1, ...
//   [APPLIED]  Count, Pack0, Pack1, ... = archive names of every pack applied to the target
//
// Readers treat a missing file or key as "nothing recorded"; each write replaces the file durably.
class UpdateState {
public:
    explicit UpdateState(const std::string& updateDir);

    // The highest sequence accepted; -1 when none was.
    long long AcceptedSequence() const;
    // Records `sequence` as accepted unless a higher one was. False when the file cannot be written.
    bool AcceptSequence(long long sequence) const;
    // Records the archive of the waiting pack that SpDir<k> names.
    void RecordWaiting(int k, const std::string& archiveName) const;
    // Records the waiting pack k (when its archive is known) as applied.
    void RecordApplied(int k) const;
    // True when a pack of this archive name was applied before.
    bool WasApplied(const std::string& archiveName) const;

private:
    std::string path;
};

} // namespace patchwatch
