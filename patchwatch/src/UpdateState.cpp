/*
 * Keeps accepted list numbers and pack names in one ini file, read afresh on each call. A pack
 * name goes from RecordWaiting through RecordApplied to the list WasApplied searches, so
 * RecordWaiting must come first for an index.
 */
#include "UpdateState.h"

#include "UpdateFiles.h"

#include <profile/Profile.h>

#include <algorithm>

namespace patchwatch {

UpdateState::UpdateState(const std::string& updateDir) : path(updateDir + kUpdateStateFile) {}

long long UpdateState::AcceptedSequence() const {
    // ParseWholeNumber leaves this value untouched on missing or malformed text, so -1 survives
    // and even sequence 0 counts as higher.
    long long sequence = -1;
    ParseWholeNumber(profile::GetProfileString(path, "LIST", "Sequence", "", kShortValue), sequence);
    return sequence;
}

bool UpdateState::AcceptSequence(long long sequence) const {
    if (sequence <= AcceptedSequence()) {
        return true; // nothing to write
    }
    // The stored number is read again here and the larger kept: accepting 9 when the file
    // meanwhile holds 12 leaves 12.
    return profile::Profile::Modify(path, [&](profile::Profile& state) {
        long long accepted = -1;
        ParseWholeNumber(state.GetString("LIST", "Sequence", "", kShortValue), accepted);
        state.SetString("LIST", "Sequence", std::to_string(std::max(accepted, sequence)));
    });
}

void UpdateState::RecordWaiting(int k, const std::string& archiveName) const {
    profile::WriteProfileString(path, "WAITING", IndexedKey("Pack", k), archiveName);
}

void UpdateState::RecordApplied(int k) const {
    profile::Profile::Modify(path, [&](profile::Profile& state) {
        const std::string name = state.GetString("WAITING", IndexedKey("Pack", k), "", kLongValue);
        if (name.empty()) {
            return;
        }
        // With Count 2 the name becomes Pack2 and Count 3; a negative Count is taken as 0.
        const int count = std::max(0, state.GetInt("APPLIED", "Count", 0));
        state.SetString("APPLIED", IndexedKey("Pack", count), name);
        state.SetInt("APPLIED", "Count", count + 1);
        // Emptying the entry makes a repeated call for the same k return early instead of adding
        // the name twice.
        state.SetString("WAITING", IndexedKey("Pack", k), "");
    });
}

bool UpdateState::WasApplied(const std::string& archiveName) const {
    const profile::Profile state(path);
    const int count = state.GetInt("APPLIED", "Count", 0);
    for (int k = 0; k < count; ++k) {
        if (state.GetString("APPLIED", IndexedKey("Pack", k), "", kLongValue) == archiveName) {
            return true;
        }
    }
    return false;
}

} // namespace patchwatch
